echo off
cls
echo --------------------------------
echo --  Brimvale Parcelon 1.4 --
echo --------------------------------
echo.
echo WEB    : https://www.brimvale.example/de/
echo E-Mail : feedback@brimvale.example
echo.
echo.
echo    Drcken Sie eine Taste, um
echo    die Datei wieder zusammen-
echo            zusetzen.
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
if not exist "movie.avi.001" echo Teildatei nicht gefunden: "movie.avi.001"
if not exist "movie.avi.002" echo Teildatei nicht gefunden: "movie.avi.002"
if not exist "movie.avi.003" echo Teildatei nicht gefunden: "movie.avi.003"
if not exist "movie.avi.004" echo Teildatei nicht gefunden: "movie.avi.004"
if not exist "movie.avi.005" echo Teildatei nicht gefunden: "movie.avi.005"
if not exist "movie.avi.006" echo Teildatei nicht gefunden: "movie.avi.006"
if not exist "movie.avi.007" echo Teildatei nicht gefunden: "movie.avi.007"
if not exist "movie.avi.008" echo Teildatei nicht gefunden: "movie.avi.008"
if not exist "movie.avi.009" echo Teildatei nicht gefunden: "movie.avi.009"
if not exist "movie.avi.010" echo Teildatei nicht gefunden: "movie.avi.010"
if not exist "movie.avi.011" echo Teildatei nicht gefunden: "movie.avi.011"
if not exist "movie.avi.012" echo Teildatei nicht gefunden: "movie.avi.012"
if not exist "movie.avi.013" echo Teildatei nicht gefunden: "movie.avi.013"
if not exist "movie.avi.014" echo Teildatei nicht gefunden: "movie.avi.014"
if not exist "movie.avi.015" echo Teildatei nicht gefunden: "movie.avi.015"
if not exist "movie.avi.016" echo Teildatei nicht gefunden: "movie.avi.016"
if not exist "movie.avi.017" echo Teildatei nicht gefunden: "movie.avi.017"
if not exist "movie.avi.018" echo Teildatei nicht gefunden: "movie.avi.018"
if not exist "movie.avi.019" echo Teildatei nicht gefunden: "movie.avi.019"
if not exist "movie.avi.020" echo Teildatei nicht gefunden: "movie.avi.020"
if not exist "movie.avi.021" echo Teildatei nicht gefunden: "movie.avi.021"
if not exist "movie.avi.022" echo Teildatei nicht gefunden: "movie.avi.022"
if not exist "movie.avi.023" echo Teildatei nicht gefunden: "movie.avi.023"
if not exist "movie.avi.024" echo Teildatei nicht gefunden: "movie.avi.024"
if not exist "movie.avi.025" echo Teildatei nicht gefunden: "movie.avi.025"
if not exist "movie.avi.026" echo Teildatei nicht gefunden: "movie.avi.026"
if not exist "movie.avi.027" echo Teildatei nicht gefunden: "movie.avi.027"
if not exist "movie.avi.028" echo Teildatei nicht gefunden: "movie.avi.028"
if not exist "movie.avi.029" echo Teildatei nicht gefunden: "movie.avi.029"
if not exist "movie.avi.030" echo Teildatei nicht gefunden: "movie.avi.030"
if not exist "movie.avi.031" echo Teildatei nicht gefunden: "movie.avi.031"
if not exist "movie.avi.032" echo Teildatei nicht gefunden: "movie.avi.032"
if not exist "movie.avi.033" echo Teildatei nicht gefunden: "movie.avi.033"
if not exist "movie.avi.034" echo Teildatei nicht gefunden: "movie.avi.034"
if not exist "movie.avi.035" echo Teildatei nicht gefunden: "movie.avi.035"
if not exist "movie.avi.036" echo Teildatei nicht gefunden: "movie.avi.036"
if not exist "movie.avi.037" echo Teildatei nicht gefunden: "movie.avi.037"
if not exist "movie.avi.038" echo Teildatei nicht gefunden: "movie.avi.038"
if not exist "movie.avi.039" echo Teildatei nicht gefunden: "movie.avi.039"
if not exist "movie.avi.040" echo Teildatei nicht gefunden: "movie.avi.040"
if not exist "movie.avi.041" echo Teildatei nicht gefunden: "movie.avi.041"
if not exist "movie.avi.042" echo Teildatei nicht gefunden: "movie.avi.042"
if not exist "movie.avi.043" echo Teildatei nicht gefunden: "movie.avi.043"
if not exist "movie.avi.044" echo Teildatei nicht gefunden: "movie.avi.044"
if not exist "movie.avi.045" echo Teildatei nicht gefunden: "movie.avi.045"
if not exist "movie.avi.046" echo Teildatei nicht gefunden: "movie.avi.046"
if not exist "movie.avi.047" echo Teildatei nicht gefunden: "movie.avi.047"
if not exist "movie.avi.048" echo Teildatei nicht gefunden: "movie.avi.048"
if not exist "movie.avi.049" echo Teildatei nicht gefunden: "movie.avi.049"
if not exist "movie.avi.050" echo Teildatei nicht gefunden: "movie.avi.050"
if not exist "movie.avi.051" echo Teildatei nicht gefunden: "movie.avi.051"
if not exist "movie.avi.052" echo Teildatei nicht gefunden: "movie.avi.052"
if not exist "movie.avi.053" echo Teildatei nicht gefunden: "movie.avi.053"
if not exist "movie.avi.054" echo Teildatei nicht gefunden: "movie.avi.054"
if not exist "movie.avi.055" echo Teildatei nicht gefunden: "movie.avi.055"
if not exist "movie.avi.056" echo Teildatei nicht gefunden: "movie.avi.056"
if not exist "movie.avi.057" echo Teildatei nicht gefunden: "movie.avi.057"
if not exist "movie.avi.058" echo Teildatei nicht gefunden: "movie.avi.058"
if not exist "movie.avi.059" echo Teildatei nicht gefunden: "movie.avi.059"
if not exist "movie.avi.060" echo Teildatei nicht gefunden: "movie.avi.060"
if not exist "movie.avi.061" echo Teildatei nicht gefunden: "movie.avi.061"
if not exist "movie.avi.062" echo Teildatei nicht gefunden: "movie.avi.062"
if not exist "movie.avi.063" echo Teildatei nicht gefunden: "movie.avi.063"
if not exist "movie.avi.064" echo Teildatei nicht gefunden: "movie.avi.064"
if not exist "movie.avi.065" echo Teildatei nicht gefunden: "movie.avi.065"
if not exist "movie.avi.066" echo Teildatei nicht gefunden: "movie.avi.066"
if not exist "movie.avi.067" echo Teildatei nicht gefunden: "movie.avi.067"
if not exist "movie.avi.068" echo Teildatei nicht gefunden: "movie.avi.068"
if not exist "movie.avi.069" echo Teildatei nicht gefunden: "movie.avi.069"
if not exist "movie.avi.070" echo Teildatei nicht gefunden: "movie.avi.070"
if not exist "movie.avi.071" echo Teildatei nicht gefunden: "movie.avi.071"
if not exist "movie.avi.072" echo Teildatei nicht gefunden: "movie.avi.072"
if not exist "movie.avi.073" echo Teildatei nicht gefunden: "movie.avi.073"
if not exist "movie.avi.074" echo Teildatei nicht gefunden: "movie.avi.074"
if not exist "movie.avi.075" echo Teildatei nicht gefunden: "movie.avi.075"
if not exist "movie.avi.076" echo Teildatei nicht gefunden: "movie.avi.076"
if not exist "movie.avi.077" echo Teildatei nicht gefunden: "movie.avi.077"
if not exist "movie.avi.078" echo Teildatei nicht gefunden: "movie.avi.078"
if not exist "movie.avi.079" echo Teildatei nicht gefunden: "movie.avi.079"
if not exist "movie.avi.080" echo Teildatei nicht gefunden: "movie.avi.080"
if not exist "movie.avi.081" echo Teildatei nicht gefunden: "movie.avi.081"
if not exist "movie.avi.082" echo Teildatei nicht gefunden: "movie.avi.082"
if not exist "movie.avi.083" echo Teildatei nicht gefunden: "movie.avi.083"
if not exist "movie.avi.084" echo Teildatei nicht gefunden: "movie.avi.084"
if not exist "movie.avi.085" echo Teildatei nicht gefunden: "movie.avi.085"
if not exist "movie.avi.086" echo Teildatei nicht gefunden: "movie.avi.086"
if not exist "movie.avi.087" echo Teildatei nicht gefunden: "movie.avi.087"
if not exist "movie.avi.088" echo Teildatei nicht gefunden: "movie.avi.088"
if not exist "movie.avi.089" echo Teildatei nicht gefunden: "movie.avi.089"
if not exist "movie.avi.090" echo Teildatei nicht gefunden: "movie.avi.090"
if not exist "movie.avi.091" echo Teildatei nicht gefunden: "movie.avi.091"
if not exist "movie.avi.092" echo Teildatei nicht gefunden: "movie.avi.092"
if not exist "movie.avi.093" echo Teildatei nicht gefunden: "movie.avi.093"
if not exist "movie.avi.094" echo Teildatei nicht gefunden: "movie.avi.094"
if not exist "movie.avi.095" echo Teildatei nicht gefunden: "movie.avi.095"
if not exist "movie.avi.096" echo Teildatei nicht gefunden: "movie.avi.096"
if not exist "movie.avi.097" echo Teildatei nicht gefunden: "movie.avi.097"
if not exist "movie.avi.098" echo Teildatei nicht gefunden: "movie.avi.098"
if not exist "movie.avi.099" echo Teildatei nicht gefunden: "movie.avi.099"
if not exist "movie.avi.100" echo Teildatei nicht gefunden: "movie.avi.100"
if not exist "movie.avi.101" echo Teildatei nicht gefunden: "movie.avi.101"
if exist "1.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "1.tmp"
if exist "2.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "2.tmp"
if exist "3.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "3.tmp"
if exist "4.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "4.tmp"
if exist "5.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "5.tmp"
if exist "6.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "6.tmp"
if exist "7.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "7.tmp"
if exist "8.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "8.tmp"
if exist "9.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "9.tmp"
if exist "10.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "10.tmp"
if exist "11.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "11.tmp"
if exist "movie.avi.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "movie.avi.tmp"
echo Es wurde nichts zusammengesetzt und nichts gel”scht.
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
echo Es wurde keine Teildatei gel”scht, auch nicht diese Batch-Datei.
pause
goto :eof
:parcelon_rejoin
copy /b "movie.avi.001"+"movie.avi.002"+"movie.avi.003"+"movie.avi.004"+"movie.avi.005"+"movie.avi.006"+"movie.avi.007"+"movie.avi.008"+"movie.avi.009"+"movie.avi.010" "1.tmp"
if errorlevel 1 echo Schritt 1 von 12 fehlgeschlagen: "1.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_1
copy /b "movie.avi.011"+"movie.avi.012"+"movie.avi.013"+"movie.avi.014"+"movie.avi.015"+"movie.avi.016"+"movie.avi.017"+"movie.avi.018"+"movie.avi.019"+"movie.avi.020" "2.tmp"
if errorlevel 1 echo Schritt 2 von 12 fehlgeschlagen: "2.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_2
copy /b "movie.avi.021"+"movie.avi.022"+"movie.avi.023"+"movie.avi.024"+"movie.avi.025"+"movie.avi.026"+"movie.avi.027"+"movie.avi.028"+"movie.avi.029"+"movie.avi.030" "3.tmp"
if errorlevel 1 echo Schritt 3 von 12 fehlgeschlagen: "3.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_3
copy /b "movie.avi.031"+"movie.avi.032"+"movie.avi.033"+"movie.avi.034"+"movie.avi.035"+"movie.avi.036"+"movie.avi.037"+"movie.avi.038"+"movie.avi.039"+"movie.avi.040" "4.tmp"
if errorlevel 1 echo Schritt 4 von 12 fehlgeschlagen: "4.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_4
copy /b "movie.avi.041"+"movie.avi.042"+"movie.avi.043"+"movie.avi.044"+"movie.avi.045"+"movie.avi.046"+"movie.avi.047"+"movie.avi.048"+"movie.avi.049"+"movie.avi.050" "5.tmp"
if errorlevel 1 echo Schritt 5 von 12 fehlgeschlagen: "5.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_5
copy /b "movie.avi.051"+"movie.avi.052"+"movie.avi.053"+"movie.avi.054"+"movie.avi.055"+"movie.avi.056"+"movie.avi.057"+"movie.avi.058"+"movie.avi.059"+"movie.avi.060" "6.tmp"
if errorlevel 1 echo Schritt 6 von 12 fehlgeschlagen: "6.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_6
copy /b "movie.avi.061"+"movie.avi.062"+"movie.avi.063"+"movie.avi.064"+"movie.avi.065"+"movie.avi.066"+"movie.avi.067"+"movie.avi.068"+"movie.avi.069"+"movie.avi.070" "7.tmp"
if errorlevel 1 echo Schritt 7 von 12 fehlgeschlagen: "7.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_7
copy /b "movie.avi.071"+"movie.avi.072"+"movie.avi.073"+"movie.avi.074"+"movie.avi.075"+"movie.avi.076"+"movie.avi.077"+"movie.avi.078"+"movie.avi.079"+"movie.avi.080" "8.tmp"
if errorlevel 1 echo Schritt 8 von 12 fehlgeschlagen: "8.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_8
copy /b "movie.avi.081"+"movie.avi.082"+"movie.avi.083"+"movie.avi.084"+"movie.avi.085"+"movie.avi.086"+"movie.avi.087"+"movie.avi.088"+"movie.avi.089"+"movie.avi.090" "9.tmp"
if errorlevel 1 echo Schritt 9 von 12 fehlgeschlagen: "9.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_9
copy /b "movie.avi.091"+"movie.avi.092"+"movie.avi.093"+"movie.avi.094"+"movie.avi.095"+"movie.avi.096"+"movie.avi.097"+"movie.avi.098"+"movie.avi.099"+"movie.avi.100" "10.tmp"
if errorlevel 1 echo Schritt 10 von 12 fehlgeschlagen: "10.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_10
copy /b "movie.avi.101" "11.tmp"
if errorlevel 1 echo Schritt 11 von 12 fehlgeschlagen: "11.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_11

copy /b "1.tmp" + "2.tmp" + "3.tmp" + "4.tmp" + "5.tmp" + "6.tmp" + "7.tmp" + "8.tmp" + "9.tmp" + "10.tmp" + "11.tmp" "movie.avi.tmp"
if errorlevel 1 echo Schritt 12 von 12 fehlgeschlagen: "movie.avi.tmp" konnte nicht vollst„ndig geschrieben werden.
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
echo Prfe die zusammengesetzte Datei mit "movie.avi.sha256"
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
echo Die zusammengesetzte Datei stimmt nicht mit der Prfsumme berein; sie wurde verworfen: "movie.avi.sha256"
goto parcelon_failed_rebuilt
:parcelon_unchecked
echo certutil wurde nicht gefunden; die zusammengesetzte Datei wird nicht geprft.
goto parcelon_rename
:parcelon_matched
echo Prfsumme stimmt.
:parcelon_rename
if exist "movie.avi\*" echo Die zusammengesetzte Datei konnte nicht umbenannt werden in: "movie.avi"
if exist "movie.avi\*" goto parcelon_failed_rebuilt
move /y "movie.avi.tmp" "movie.avi" >nul
if errorlevel 1 echo Die zusammengesetzte Datei konnte nicht umbenannt werden in: "movie.avi"
if errorlevel 1 goto parcelon_failed_rebuilt

del "movie.avi.001"
del "movie.avi.002"
del "movie.avi.003"
del "movie.avi.004"
del "movie.avi.005"
del "movie.avi.006"
del "movie.avi.007"
del "movie.avi.008"
del "movie.avi.009"
del "movie.avi.010"
del "movie.avi.011"
del "movie.avi.012"
del "movie.avi.013"
del "movie.avi.014"
del "movie.avi.015"
del "movie.avi.016"
del "movie.avi.017"
del "movie.avi.018"
del "movie.avi.019"
del "movie.avi.020"
del "movie.avi.021"
del "movie.avi.022"
del "movie.avi.023"
del "movie.avi.024"
del "movie.avi.025"
del "movie.avi.026"
del "movie.avi.027"
del "movie.avi.028"
del "movie.avi.029"
del "movie.avi.030"
del "movie.avi.031"
del "movie.avi.032"
del "movie.avi.033"
del "movie.avi.034"
del "movie.avi.035"
del "movie.avi.036"
del "movie.avi.037"
del "movie.avi.038"
del "movie.avi.039"
del "movie.avi.040"
del "movie.avi.041"
del "movie.avi.042"
del "movie.avi.043"
del "movie.avi.044"
del "movie.avi.045"
del "movie.avi.046"
del "movie.avi.047"
del "movie.avi.048"
del "movie.avi.049"
del "movie.avi.050"
del "movie.avi.051"
del "movie.avi.052"
del "movie.avi.053"
del "movie.avi.054"
del "movie.avi.055"
del "movie.avi.056"
del "movie.avi.057"
del "movie.avi.058"
del "movie.avi.059"
del "movie.avi.060"
del "movie.avi.061"
del "movie.avi.062"
del "movie.avi.063"
del "movie.avi.064"
del "movie.avi.065"
del "movie.avi.066"
del "movie.avi.067"
del "movie.avi.068"
del "movie.avi.069"
del "movie.avi.070"
del "movie.avi.071"
del "movie.avi.072"
del "movie.avi.073"
del "movie.avi.074"
del "movie.avi.075"
del "movie.avi.076"
del "movie.avi.077"
del "movie.avi.078"
del "movie.avi.079"
del "movie.avi.080"
del "movie.avi.081"
del "movie.avi.082"
del "movie.avi.083"
del "movie.avi.084"
del "movie.avi.085"
del "movie.avi.086"
del "movie.avi.087"
del "movie.avi.088"
del "movie.avi.089"
del "movie.avi.090"
del "movie.avi.091"
del "movie.avi.092"
del "movie.avi.093"
del "movie.avi.094"
del "movie.avi.095"
del "movie.avi.096"
del "movie.avi.097"
del "movie.avi.098"
del "movie.avi.099"
del "movie.avi.100"
del "movie.avi.101"
del "movie.avi.bat"