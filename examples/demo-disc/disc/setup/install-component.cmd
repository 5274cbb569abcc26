@echo off
rem Demo component installer, run in a console window by the component page:
rem   install-component.cmd NAME PACKAGE
echo Installing the component: %~1
echo Package file: %~2
if exist "%~2" (echo Package found.) else (echo Package not found.)
for %%p in (20 40 60 80 100) do echo   %%p %%
echo Done. This window closes in 3 seconds.
ping -n 4 127.0.0.1 >nul
