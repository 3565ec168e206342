echo off
cls
echo --------------------------------
echo --  Brimvale Parcelon 1.4 --
echo --------------------------------
echo.
echo WEB   : https://www.brimvale.example/en/
echo E-Mail : feedback@brimvale.example
echo.
echo.
echo      Hit any key to merge
echo            the files
echo
echo.
echo.
pause


if not exist "movie.avi.001" goto parcelon_missing
if not exist "movie.avi.002" goto parcelon_missing
if not exist "movie.avi.003" goto parcelon_missing
if not exist "movie.avi.004" goto parcelon_missing
if not exist "movie.avi.005" goto parcelon_missing
if not exist "movie.avi.006" goto parcelon_missing
if not exist "movie.avi.007" goto parcelon_missing
if not exist "movie.avi.008" goto parcelon_missing
if not exist "movie.avi.009" goto parcelon_missing
if not exist "movie.avi.010" goto parcelon_missing
if not exist "movie.avi.011" goto parcelon_missing
if not exist "movie.avi.012" goto parcelon_missing
if not exist "movie.avi.013" goto parcelon_missing
if not exist "movie.avi.014" goto parcelon_missing
if not exist "movie.avi.015" goto parcelon_missing
if not exist "movie.avi.016" goto parcelon_missing
if not exist "movie.avi.017" goto parcelon_missing
if not exist "movie.avi.018" goto parcelon_missing
if not exist "movie.avi.019" goto parcelon_missing
if not exist "movie.avi.020" goto parcelon_missing
if not exist "movie.avi.021" goto parcelon_missing
if not exist "movie.avi.022" goto parcelon_missing
if not exist "movie.avi.023" goto parcelon_missing
if not exist "movie.avi.024" goto parcelon_missing
if not exist "movie.avi.025" goto parcelon_missing
if not exist "movie.avi.026" goto parcelon_missing
if not exist "movie.avi.027" goto parcelon_missing
if not exist "movie.avi.028" goto parcelon_missing
if not exist "movie.avi.029" goto parcelon_missing
if not exist "movie.avi.030" goto parcelon_missing
if not exist "movie.avi.031" goto parcelon_missing
if not exist "movie.avi.032" goto parcelon_missing
if not exist "movie.avi.033" goto parcelon_missing
if not exist "movie.avi.034" goto parcelon_missing
if not exist "movie.avi.035" goto parcelon_missing
if not exist "movie.avi.036" goto parcelon_missing
if not exist "movie.avi.037" goto parcelon_missing
if not exist "movie.avi.038" goto parcelon_missing
if not exist "movie.avi.039" goto parcelon_missing
if not exist "movie.avi.040" goto parcelon_missing
if not exist "movie.avi.041" goto parcelon_missing
if not exist "movie.avi.042" goto parcelon_missing
if not exist "movie.avi.043" goto parcelon_missing
if not exist "movie.avi.044" goto parcelon_missing
if not exist "movie.avi.045" goto parcelon_missing
if not exist "movie.avi.046" goto parcelon_missing
if not exist "movie.avi.047" goto parcelon_missing
if not exist "movie.avi.048" goto parcelon_missing
if not exist "movie.avi.049" goto parcelon_missing
if not exist "movie.avi.050" goto parcelon_missing
if not exist "movie.avi.051" goto parcelon_missing
if not exist "movie.avi.052" goto parcelon_missing
if not exist "movie.avi.053" goto parcelon_missing
if not exist "movie.avi.054" goto parcelon_missing
if not exist "movie.avi.055" goto parcelon_missing
if not exist "movie.avi.056" goto parcelon_missing
if not exist "movie.avi.057" goto parcelon_missing
if not exist "movie.avi.058" goto parcelon_missing
if not exist "movie.avi.059" goto parcelon_missing
if not exist "movie.avi.060" goto parcelon_missing
if not exist "movie.avi.061" goto parcelon_missing
if not exist "movie.avi.062" goto parcelon_missing
if not exist "movie.avi.063" goto parcelon_missing
if not exist "movie.avi.064" goto parcelon_missing
if not exist "movie.avi.065" goto parcelon_missing
if not exist "movie.avi.066" goto parcelon_missing
if not exist "movie.avi.067" goto parcelon_missing
if not exist "movie.avi.068" goto parcelon_missing
if not exist "movie.avi.069" goto parcelon_missing
if not exist "movie.avi.070" goto parcelon_missing
if not exist "movie.avi.071" goto parcelon_missing
if not exist "movie.avi.072" goto parcelon_missing
if not exist "movie.avi.073" goto parcelon_missing
if not exist "movie.avi.074" goto parcelon_missing
if not exist "movie.avi.075" goto parcelon_missing
if not exist "movie.avi.076" goto parcelon_missing
if not exist "movie.avi.077" goto parcelon_missing
if not exist "movie.avi.078" goto parcelon_missing
if not exist "movie.avi.079" goto parcelon_missing
if not exist "movie.avi.080" goto parcelon_missing
if not exist "movie.avi.081" goto parcelon_missing
if not exist "movie.avi.082" goto parcelon_missing
if not exist "movie.avi.083" goto parcelon_missing
if not exist "movie.avi.084" goto parcelon_missing
if not exist "movie.avi.085" goto parcelon_missing
if not exist "movie.avi.086" goto parcelon_missing
if not exist "movie.avi.087" goto parcelon_missing
if not exist "movie.avi.088" goto parcelon_missing
if not exist "movie.avi.089" goto parcelon_missing
if not exist "movie.avi.090" goto parcelon_missing
if not exist "movie.avi.091" goto parcelon_missing
if not exist "movie.avi.092" goto parcelon_missing
if not exist "movie.avi.093" goto parcelon_missing
if not exist "movie.avi.094" goto parcelon_missing
if not exist "movie.avi.095" goto parcelon_missing
if not exist "movie.avi.096" goto parcelon_missing
if not exist "movie.avi.097" goto parcelon_missing
if not exist "movie.avi.098" goto parcelon_missing
if not exist "movie.avi.099" goto parcelon_missing
if not exist "movie.avi.100" goto parcelon_missing
if not exist "movie.avi.101" goto parcelon_missing
if exist "1.tmp" goto parcelon_missing
if exist "2.tmp" goto parcelon_missing
if exist "3.tmp" goto parcelon_missing
if exist "4.tmp" goto parcelon_missing
if exist "5.tmp" goto parcelon_missing
if exist "6.tmp" goto parcelon_missing
if exist "7.tmp" goto parcelon_missing
if exist "8.tmp" goto parcelon_missing
if exist "9.tmp" goto parcelon_missing
if exist "10.tmp" goto parcelon_missing
if exist "11.tmp" goto parcelon_missing
if exist "movie.avi.tmp" goto parcelon_missing
goto parcelon_rejoin
:parcelon_missing
if not exist "movie.avi.001" echo Part file not found: "movie.avi.001"
if not exist "movie.avi.002" echo Part file not found: "movie.avi.002"
if not exist "movie.avi.003" echo Part file not found: "movie.avi.003"
if not exist "movie.avi.004" echo Part file not found: "movie.avi.004"
if not exist "movie.avi.005" echo Part file not found: "movie.avi.005"
if not exist "movie.avi.006" echo Part file not found: "movie.avi.006"
if not exist "movie.avi.007" echo Part file not found: "movie.avi.007"
if not exist "movie.avi.008" echo Part file not found: "movie.avi.008"
if not exist "movie.avi.009" echo Part file not found: "movie.avi.009"
if not exist "movie.avi.010" echo Part file not found: "movie.avi.010"
if not exist "movie.avi.011" echo Part file not found: "movie.avi.011"
if not exist "movie.avi.012" echo Part file not found: "movie.avi.012"
if not exist "movie.avi.013" echo Part file not found: "movie.avi.013"
if not exist "movie.avi.014" echo Part file not found: "movie.avi.014"
if not exist "movie.avi.015" echo Part file not found: "movie.avi.015"
if not exist "movie.avi.016" echo Part file not found: "movie.avi.016"
if not exist "movie.avi.017" echo Part file not found: "movie.avi.017"
if not exist "movie.avi.018" echo Part file not found: "movie.avi.018"
if not exist "movie.avi.019" echo Part file not found: "movie.avi.019"
if not exist "movie.avi.020" echo Part file not found: "movie.avi.020"
if not exist "movie.avi.021" echo Part file not found: "movie.avi.021"
if not exist "movie.avi.022" echo Part file not found: "movie.avi.022"
if not exist "movie.avi.023" echo Part file not found: "movie.avi.023"
if not exist "movie.avi.024" echo Part file not found: "movie.avi.024"
if not exist "movie.avi.025" echo Part file not found: "movie.avi.025"
if not exist "movie.avi.026" echo Part file not found: "movie.avi.026"
if not exist "movie.avi.027" echo Part file not found: "movie.avi.027"
if not exist "movie.avi.028" echo Part file not found: "movie.avi.028"
if not exist "movie.avi.029" echo Part file not found: "movie.avi.029"
if not exist "movie.avi.030" echo Part file not found: "movie.avi.030"
if not exist "movie.avi.031" echo Part file not found: "movie.avi.031"
if not exist "movie.avi.032" echo Part file not found: "movie.avi.032"
if not exist "movie.avi.033" echo Part file not found: "movie.avi.033"
if not exist "movie.avi.034" echo Part file not found: "movie.avi.034"
if not exist "movie.avi.035" echo Part file not found: "movie.avi.035"
if not exist "movie.avi.036" echo Part file not found: "movie.avi.036"
if not exist "movie.avi.037" echo Part file not found: "movie.avi.037"
if not exist "movie.avi.038" echo Part file not found: "movie.avi.038"
if not exist "movie.avi.039" echo Part file not found: "movie.avi.039"
if not exist "movie.avi.040" echo Part file not found: "movie.avi.040"
if not exist "movie.avi.041" echo Part file not found: "movie.avi.041"
if not exist "movie.avi.042" echo Part file not found: "movie.avi.042"
if not exist "movie.avi.043" echo Part file not found: "movie.avi.043"
if not exist "movie.avi.044" echo Part file not found: "movie.avi.044"
if not exist "movie.avi.045" echo Part file not found: "movie.avi.045"
if not exist "movie.avi.046" echo Part file not found: "movie.avi.046"
if not exist "movie.avi.047" echo Part file not found: "movie.avi.047"
if not exist "movie.avi.048" echo Part file not found: "movie.avi.048"
if not exist "movie.avi.049" echo Part file not found: "movie.avi.049"
if not exist "movie.avi.050" echo Part file not found: "movie.avi.050"
if not exist "movie.avi.051" echo Part file not found: "movie.avi.051"
if not exist "movie.avi.052" echo Part file not found: "movie.avi.052"
if not exist "movie.avi.053" echo Part file not found: "movie.avi.053"
if not exist "movie.avi.054" echo Part file not found: "movie.avi.054"
if not exist "movie.avi.055" echo Part file not found: "movie.avi.055"
if not exist "movie.avi.056" echo Part file not found: "movie.avi.056"
if not exist "movie.avi.057" echo Part file not found: "movie.avi.057"
if not exist "movie.avi.058" echo Part file not found: "movie.avi.058"
if not exist "movie.avi.059" echo Part file not found: "movie.avi.059"
if not exist "movie.avi.060" echo Part file not found: "movie.avi.060"
if not exist "movie.avi.061" echo Part file not found: "movie.avi.061"
if not exist "movie.avi.062" echo Part file not found: "movie.avi.062"
if not exist "movie.avi.063" echo Part file not found: "movie.avi.063"
if not exist "movie.avi.064" echo Part file not found: "movie.avi.064"
if not exist "movie.avi.065" echo Part file not found: "movie.avi.065"
if not exist "movie.avi.066" echo Part file not found: "movie.avi.066"
if not exist "movie.avi.067" echo Part file not found: "movie.avi.067"
if not exist "movie.avi.068" echo Part file not found: "movie.avi.068"
if not exist "movie.avi.069" echo Part file not found: "movie.avi.069"
if not exist "movie.avi.070" echo Part file not found: "movie.avi.070"
if not exist "movie.avi.071" echo Part file not found: "movie.avi.071"
if not exist "movie.avi.072" echo Part file not found: "movie.avi.072"
if not exist "movie.avi.073" echo Part file not found: "movie.avi.073"
if not exist "movie.avi.074" echo Part file not found: "movie.avi.074"
if not exist "movie.avi.075" echo Part file not found: "movie.avi.075"
if not exist "movie.avi.076" echo Part file not found: "movie.avi.076"
if not exist "movie.avi.077" echo Part file not found: "movie.avi.077"
if not exist "movie.avi.078" echo Part file not found: "movie.avi.078"
if not exist "movie.avi.079" echo Part file not found: "movie.avi.079"
if not exist "movie.avi.080" echo Part file not found: "movie.avi.080"
if not exist "movie.avi.081" echo Part file not found: "movie.avi.081"
if not exist "movie.avi.082" echo Part file not found: "movie.avi.082"
if not exist "movie.avi.083" echo Part file not found: "movie.avi.083"
if not exist "movie.avi.084" echo Part file not found: "movie.avi.084"
if not exist "movie.avi.085" echo Part file not found: "movie.avi.085"
if not exist "movie.avi.086" echo Part file not found: "movie.avi.086"
if not exist "movie.avi.087" echo Part file not found: "movie.avi.087"
if not exist "movie.avi.088" echo Part file not found: "movie.avi.088"
if not exist "movie.avi.089" echo Part file not found: "movie.avi.089"
if not exist "movie.avi.090" echo Part file not found: "movie.avi.090"
if not exist "movie.avi.091" echo Part file not found: "movie.avi.091"
if not exist "movie.avi.092" echo Part file not found: "movie.avi.092"
if not exist "movie.avi.093" echo Part file not found: "movie.avi.093"
if not exist "movie.avi.094" echo Part file not found: "movie.avi.094"
if not exist "movie.avi.095" echo Part file not found: "movie.avi.095"
if not exist "movie.avi.096" echo Part file not found: "movie.avi.096"
if not exist "movie.avi.097" echo Part file not found: "movie.avi.097"
if not exist "movie.avi.098" echo Part file not found: "movie.avi.098"
if not exist "movie.avi.099" echo Part file not found: "movie.avi.099"
if not exist "movie.avi.100" echo Part file not found: "movie.avi.100"
if not exist "movie.avi.101" echo Part file not found: "movie.avi.101"
if exist "1.tmp" echo A file has the name of a temporary file and is not overwritten: "1.tmp"
if exist "2.tmp" echo A file has the name of a temporary file and is not overwritten: "2.tmp"
if exist "3.tmp" echo A file has the name of a temporary file and is not overwritten: "3.tmp"
if exist "4.tmp" echo A file has the name of a temporary file and is not overwritten: "4.tmp"
if exist "5.tmp" echo A file has the name of a temporary file and is not overwritten: "5.tmp"
if exist "6.tmp" echo A file has the name of a temporary file and is not overwritten: "6.tmp"
if exist "7.tmp" echo A file has the name of a temporary file and is not overwritten: "7.tmp"
if exist "8.tmp" echo A file has the name of a temporary file and is not overwritten: "8.tmp"
if exist "9.tmp" echo A file has the name of a temporary file and is not overwritten: "9.tmp"
if exist "10.tmp" echo A file has the name of a temporary file and is not overwritten: "10.tmp"
if exist "11.tmp" echo A file has the name of a temporary file and is not overwritten: "11.tmp"
if exist "movie.avi.tmp" echo A file has the name of a temporary file and is not overwritten: "movie.avi.tmp"
echo Nothing was merged and nothing was deleted.
pause
goto :eof
:parcelon_failed_rebuilt
if exist "movie.avi.tmp" del "movie.avi.tmp"
:parcelon_failed_11
if exist "11.tmp" del "11.tmp"
:parcelon_failed_10
if exist "10.tmp" del "10.tmp"
:parcelon_failed_9
if exist "9.tmp" del "9.tmp"
:parcelon_failed_8
if exist "8.tmp" del "8.tmp"
:parcelon_failed_7
if exist "7.tmp" del "7.tmp"
:parcelon_failed_6
if exist "6.tmp" del "6.tmp"
:parcelon_failed_5
if exist "5.tmp" del "5.tmp"
:parcelon_failed_4
if exist "4.tmp" del "4.tmp"
:parcelon_failed_3
if exist "3.tmp" del "3.tmp"
:parcelon_failed_2
if exist "2.tmp" del "2.tmp"
:parcelon_failed_1
if exist "1.tmp" del "1.tmp"
:parcelon_failed_0
echo No part was deleted, nor this batch file.
pause
goto :eof
:parcelon_rejoin
copy /b "movie.avi.001"+"movie.avi.002"+"movie.avi.003"+"movie.avi.004"+"movie.avi.005"+"movie.avi.006"+"movie.avi.007"+"movie.avi.008"+"movie.avi.009"+"movie.avi.010" "1.tmp"
if errorlevel 1 echo Step 1 of 12 failed: "1.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_1
copy /b "movie.avi.011"+"movie.avi.012"+"movie.avi.013"+"movie.avi.014"+"movie.avi.015"+"movie.avi.016"+"movie.avi.017"+"movie.avi.018"+"movie.avi.019"+"movie.avi.020" "2.tmp"
if errorlevel 1 echo Step 2 of 12 failed: "2.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_2
copy /b "movie.avi.021"+"movie.avi.022"+"movie.avi.023"+"movie.avi.024"+"movie.avi.025"+"movie.avi.026"+"movie.avi.027"+"movie.avi.028"+"movie.avi.029"+"movie.avi.030" "3.tmp"
if errorlevel 1 echo Step 3 of 12 failed: "3.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_3
copy /b "movie.avi.031"+"movie.avi.032"+"movie.avi.033"+"movie.avi.034"+"movie.avi.035"+"movie.avi.036"+"movie.avi.037"+"movie.avi.038"+"movie.avi.039"+"movie.avi.040" "4.tmp"
if errorlevel 1 echo Step 4 of 12 failed: "4.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_4
copy /b "movie.avi.041"+"movie.avi.042"+"movie.avi.043"+"movie.avi.044"+"movie.avi.045"+"movie.avi.046"+"movie.avi.047"+"movie.avi.048"+"movie.avi.049"+"movie.avi.050" "5.tmp"
if errorlevel 1 echo Step 5 of 12 failed: "5.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_5
copy /b "movie.avi.051"+"movie.avi.052"+"movie.avi.053"+"movie.avi.054"+"movie.avi.055"+"movie.avi.056"+"movie.avi.057"+"movie.avi.058"+"movie.avi.059"+"movie.avi.060" "6.tmp"
if errorlevel 1 echo Step 6 of 12 failed: "6.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_6
copy /b "movie.avi.061"+"movie.avi.062"+"movie.avi.063"+"movie.avi.064"+"movie.avi.065"+"movie.avi.066"+"movie.avi.067"+"movie.avi.068"+"movie.avi.069"+"movie.avi.070" "7.tmp"
if errorlevel 1 echo Step 7 of 12 failed: "7.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_7
copy /b "movie.avi.071"+"movie.avi.072"+"movie.avi.073"+"movie.avi.074"+"movie.avi.075"+"movie.avi.076"+"movie.avi.077"+"movie.avi.078"+"movie.avi.079"+"movie.avi.080" "8.tmp"
if errorlevel 1 echo Step 8 of 12 failed: "8.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_8
copy /b "movie.avi.081"+"movie.avi.082"+"movie.avi.083"+"movie.avi.084"+"movie.avi.085"+"movie.avi.086"+"movie.avi.087"+"movie.avi.088"+"movie.avi.089"+"movie.avi.090" "9.tmp"
if errorlevel 1 echo Step 9 of 12 failed: "9.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_9
copy /b "movie.avi.091"+"movie.avi.092"+"movie.avi.093"+"movie.avi.094"+"movie.avi.095"+"movie.avi.096"+"movie.avi.097"+"movie.avi.098"+"movie.avi.099"+"movie.avi.100" "10.tmp"
if errorlevel 1 echo Step 10 of 12 failed: "10.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_10
copy /b "movie.avi.101" "11.tmp"
if errorlevel 1 echo Step 11 of 12 failed: "11.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_11

copy /b "1.tmp" + "2.tmp" + "3.tmp" + "4.tmp" + "5.tmp" + "6.tmp" + "7.tmp" + "8.tmp" + "9.tmp" + "10.tmp" + "11.tmp" "movie.avi.tmp"
if errorlevel 1 echo Step 12 of 12 failed: "movie.avi.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_rebuilt

del "11.tmp"
del "10.tmp"
del "9.tmp"
del "8.tmp"
del "7.tmp"
del "6.tmp"
del "5.tmp"
del "4.tmp"
del "3.tmp"
del "2.tmp"
del "1.tmp"

if not exist "movie.avi.sha256" goto parcelon_rename
echo Checking the rebuilt file with "movie.avi.sha256"
set "parcelon_expected="
for /f "usebackq tokens=1" %%a in ("movie.avi.sha256") do set "parcelon_expected=%%a"
set "parcelon_rebuilt=movie.avi.tmp"
set "parcelon_actual="
for /f "skip=1 delims=" %%a in ('certutil -hashfile "%%parcelon_rebuilt%%" SHA256 2^>nul') do if not defined parcelon_actual set "parcelon_actual=%%a"
if not defined parcelon_actual goto parcelon_unchecked
set "parcelon_actual=%parcelon_actual: =%"
setlocal EnableDelayedExpansion
if /i "!parcelon_actual!"=="!parcelon_expected!" (endlocal & goto parcelon_matched)
endlocal
echo The rebuilt file does not match its checksum; it was discarded: "movie.avi.sha256"
goto parcelon_failed_rebuilt
:parcelon_unchecked
echo certutil was not found; the rebuilt file is not checked.
goto parcelon_rename
:parcelon_matched
echo Checksum correct.
:parcelon_rename
if exist "movie.avi\*" echo The rebuilt file could not be renamed to: "movie.avi"
if exist "movie.avi\*" goto parcelon_failed_rebuilt
move /y "movie.avi.tmp" "movie.avi" >nul
if errorlevel 1 echo The rebuilt file could not be renamed to: "movie.avi"
if errorlevel 1 goto parcelon_failed_rebuilt