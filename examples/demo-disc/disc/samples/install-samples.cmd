@echo off
rem Demo: the sample projects of the second disc.
echo Lumen samples disc (demo): installing 12 sample projects ...
ping -n 3 127.0.0.1 >nul
echo Done. This window closes in 3 seconds.
ping -n 4 127.0.0.1 >nul
