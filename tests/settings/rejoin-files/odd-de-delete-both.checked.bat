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


if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.001" goto parcelon_missing
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.002" goto parcelon_missing
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.003" goto parcelon_missing
if exist "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" goto parcelon_missing
goto parcelon_rejoin
:parcelon_missing
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.001" echo Teildatei nicht gefunden: "Gráe & 100%% $HOME 'it's' ~x.bin.001"
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.002" echo Teildatei nicht gefunden: "Gráe & 100%% $HOME 'it's' ~x.bin.002"
if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.003" echo Teildatei nicht gefunden: "Gráe & 100%% $HOME 'it's' ~x.bin.003"
if exist "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" echo Eine Datei tr„gt den Namen einer tempor„ren Datei und wird nicht berschrieben: "Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
echo Es wurde nichts zusammengesetzt und nichts gel”scht.
pause
goto :eof
:parcelon_failed_rebuilt
if exist "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" del "Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
:parcelon_failed_0
echo Es wurde keine Teildatei gel”scht, auch nicht diese Batch-Datei.
pause
goto :eof
:parcelon_rejoin
copy /b "Gráe & 100%% $HOME 'it's' ~x.bin.001"+"Gráe & 100%% $HOME 'it's' ~x.bin.002"+"Gráe & 100%% $HOME 'it's' ~x.bin.003" "Gráe & 100%% $HOME 'it's' ~x.bin.tmp"
if errorlevel 1 echo Schritt 1 von 1 fehlgeschlagen: "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" konnte nicht vollst„ndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_rebuilt

if not exist "Gráe & 100%% $HOME 'it's' ~x.bin.sha256" goto parcelon_rename
echo Prfe die zusammengesetzte Datei mit "Gráe & 100%% $HOME 'it's' ~x.bin.sha256"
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
echo Die zusammengesetzte Datei stimmt nicht mit der Prfsumme berein; sie wurde verworfen: "Gráe & 100%% $HOME 'it's' ~x.bin.sha256"
goto parcelon_failed_rebuilt
:parcelon_unchecked
echo certutil wurde nicht gefunden; die zusammengesetzte Datei wird nicht geprft.
goto parcelon_rename
:parcelon_matched
echo Prfsumme stimmt.
:parcelon_rename
if exist "Gráe & 100%% $HOME 'it's' ~x.bin\*" echo Die zusammengesetzte Datei konnte nicht umbenannt werden in: "Gráe & 100%% $HOME 'it's' ~x.bin"
if exist "Gráe & 100%% $HOME 'it's' ~x.bin\*" goto parcelon_failed_rebuilt
move /y "Gráe & 100%% $HOME 'it's' ~x.bin.tmp" "Gráe & 100%% $HOME 'it's' ~x.bin" >nul
if errorlevel 1 echo Die zusammengesetzte Datei konnte nicht umbenannt werden in: "Gráe & 100%% $HOME 'it's' ~x.bin"
if errorlevel 1 goto parcelon_failed_rebuilt

del "Gráe & 100%% $HOME 'it's' ~x.bin.001"
del "Gráe & 100%% $HOME 'it's' ~x.bin.002"
del "Gráe & 100%% $HOME 'it's' ~x.bin.003"
del "Gráe & 100%% $HOME 'it's' ~x.bin.bat"