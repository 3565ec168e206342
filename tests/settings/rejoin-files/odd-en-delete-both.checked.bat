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


if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.001" goto parcelon_missing
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.002" goto parcelon_missing
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.003" goto parcelon_missing
if exist "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" goto parcelon_missing
goto parcelon_rejoin
:parcelon_missing
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.001" echo Part file not found: "Gráe & 100%% $HOME 'it's' ~x.bin.001"
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.002" echo Part file not found: "Gráe & 100%% $HOME 'it's' ~x.bin.002"
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.003" echo Part file not found: "Gráe & 100%% $HOME 'it's' ~x.bin.003"
if exist "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" echo A file has the name of a temporary file and is not overwritten: "Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
echo Nothing was merged and nothing was deleted.
pause
goto :eof
:parcelon_failed_rebuilt
if exist "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" del "Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
:parcelon_failed_0
echo No part was deleted, nor this batch file.
pause
goto :eof
:parcelon_rejoin
copy /b "Gráe & 100%% $HOME 'it's' ~x.bin.001"+"Gráe & 100%% $HOME 'it's' ~x.bin.002"+"Gráe & 100%% $HOME 'it's' ~x.bin.003" "Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
if errorlevel 1 echo Step 1 of 1 failed: "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" could not be written completely.
if errorlevel 1 goto parcelon_failed_rebuilt

if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.sha256" goto parcelon_rename
echo Checking the rebuilt file with "Gráe & 100%% $HOME 'it's' ~x.bin.sha256"
set "parcelon_expected="
for /f "usebackq tokens=1" %%a in ("Gráe & 100%% $HOME 'it's' ~x.bin.sha256") do set "parcelon_expected=%%a"
set "parcelon_rebuilt=Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
set "parcelon_actual="
for /f "skip=1 delims=" %%a in ('certutil -hashfile "%%parcelon_rebuilt%%" SHA256 2^>nul') do if not defined parcelon_actual set "parcelon_actual=%%a"
if not defined parcelon_actual goto parcelon_unchecked
set "parcelon_actual=%parcelon_actual: =%"
setlocal EnableDelayedExpansion
if /i "!parcelon_actual!"=="!parcelon_expected!" (endlocal & goto parcelon_matched)
endlocal
echo The rebuilt file does not match its checksum; it was discarded: "Gráe & 100%% $HOME 'it's' ~x.bin.sha256"
goto parcelon_failed_rebuilt
:parcelon_unchecked
echo certutil was not found; the rebuilt file is not checked.
goto parcelon_rename
:parcelon_matched
echo Checksum correct.
:parcelon_rename
if exist "Gráe & 100%% $HOME 'it's' ~x.bin\*" echo The rebuilt file could not be renamed to: "Gráe & 100%% $HOME 'it's' ~x.bin"
if exist "Gráe & 100%% $HOME 'it's' ~x.bin\*" goto parcelon_failed_rebuilt
move /y "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" "Gráe & 100%% $HOME 'it's' ~x.bin" >nul
if errorlevel 1 echo The rebuilt file could not be renamed to: "Gráe & 100%% $HOME 'it's' ~x.bin"
if errorlevel 1 goto parcelon_failed_rebuilt

del "Gráe & 100%% $HOME 'it's' ~x.bin.001"
del "Gráe & 100%% $HOME 'it's' ~x.bin.002"
del "Gráe & 100%% $HOME 'it's' ~x.bin.003"
del "Gráe & 100%% $HOME 'it's' ~x.bin.bat"