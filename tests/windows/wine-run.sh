#!/bin/sh
# CMake's emulator for the Windows build: runs a Windows program through Wine, in the session
# that wine-session.sh prepared (its environment is inherited).
exec wine "$@"
