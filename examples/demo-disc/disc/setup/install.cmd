@echo off
rem Demo installer for Windows: shows what it was started with.
echo Lumen Data Studio 5 - setup (demo)
echo.
echo Started as: %0
echo Arguments: %*
echo Working directory: %CD%
echo.
for %%s in ("Checking the system" "Copying the server" "Copying the designer" "Registering the services") do (
  echo %%~s ... done
  ping -n 2 127.0.0.1 >nul
)
echo.
echo The demo installation is complete. This window closes in 5 seconds.
ping -n 6 127.0.0.1 >nul
