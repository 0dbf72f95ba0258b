@echo off
rem Replaces the installation with the downloaded package and starts it again.
rem update.bat <program folder> <package name>
setlocal
set "APPDIR=%~1"
set "PACKAGE=%~2"
if "%APPDIR%"=="" exit /b 1
if "%PACKAGE%"=="" exit /b 1
set "STAGE=%~dp0%PACKAGE%"

rem Stop the local service and the program so their files can be replaced.
taskkill /F /IM Kelvaro.Local.exe >nul 2>&1
taskkill /F /IM kelvaro.exe >nul 2>&1
ping -n 3 127.0.0.1 >nul

rem Unpack into a folder of our own, then copy over the installation.
if exist "%STAGE%" rmdir /s /q "%STAGE%"
powershell -NoProfile -ExecutionPolicy Bypass -Command "Expand-Archive -LiteralPath (Join-Path $env:APPDIR update.zip) -DestinationPath $env:STAGE -Force"
if errorlevel 1 goto start
robocopy "%STAGE%" "%APPDIR%" /E /R:3 /W:1 /NFL /NDL /NJH /NJS /NP >nul
if %errorlevel% geq 8 goto start
del /q "%APPDIR%\update.zip" >nul 2>&1

:start
if exist "%STAGE%" rmdir /s /q "%STAGE%"
rem The program starts the local service again on its splash.
start "" /d "%APPDIR%" "%APPDIR%\kelvaro.exe"
endlocal
