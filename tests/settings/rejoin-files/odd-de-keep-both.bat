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
echo    DrÅcken Sie eine Taste, um
echo    die Datei wieder zusammen-
echo            zusetzen.
echo.
echo.
pause


if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001" goto parcelon_missing
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.002" goto parcelon_missing
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.003" goto parcelon_missing
goto parcelon_rejoin
:parcelon_missing
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001" echo Teildatei nicht gefunden: "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001"
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.002" echo Teildatei nicht gefunden: "GrÅ·e & 100%% $HOME 'it's' ~x.bin.002"
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.003" echo Teildatei nicht gefunden: "GrÅ·e & 100%% $HOME 'it's' ~x.bin.003"
echo Es wurde nichts zusammengesetzt und nichts gelîscht.
pause
goto :eof
:parcelon_failed_0
echo Es wurde keine Teildatei gelîscht, auch nicht diese Batch-Datei.
pause
goto :eof
:parcelon_rejoin
copy /b "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001"+"GrÅ·e & 100%% $HOME 'it's' ~x.bin.002"+"GrÅ·e & 100%% $HOME 'it's' ~x.bin.003" "GrÅ·e & 100%% $HOME 'it's' ~x.bin"
if errorlevel 1 echo Schritt 1 von 1 fehlgeschlagen: "GrÅ·e & 100%% $HOME 'it's' ~x.bin" konnte nicht vollstÑndig geschrieben werden.
if errorlevel 1 goto parcelon_failed_0