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


if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001" goto parcelon_missing
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.002" goto parcelon_missing
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.003" goto parcelon_missing
goto parcelon_rejoin
:parcelon_missing
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001" echo Part file not found: "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001"
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.002" echo Part file not found: "GrÅ·e & 100%% $HOME 'it's' ~x.bin.002"
if not exist "GrÅ·e & 100%% $HOME 'it's' ~x.bin.003" echo Part file not found: "GrÅ·e & 100%% $HOME 'it's' ~x.bin.003"
echo Nothing was merged and nothing was deleted.
pause
goto :eof
:parcelon_failed_0
echo No part was deleted, nor this batch file.
pause
goto :eof
:parcelon_rejoin
copy /b "GrÅ·e & 100%% $HOME 'it's' ~x.bin.001"+"GrÅ·e & 100%% $HOME 'it's' ~x.bin.002"+"GrÅ·e & 100%% $HOME 'it's' ~x.bin.003" "GrÅ·e & 100%% $HOME 'it's' ~x.bin"
if errorlevel 1 echo Step 1 of 1 failed: "GrÅ·e & 100%% $HOME 'it's' ~x.bin" could not be written completely.
if errorlevel 1 goto parcelon_failed_0