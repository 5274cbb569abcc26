# Cross-compiling the Windows launcher on Linux with mingw-w64 (the -posix compilers: GCC's
# win32 thread model has no std::thread, which GoogleTest needs). Programs built here run
# through Wine wherever the build runs them (tests, code generators).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(AUTORUN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${AUTORUN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AUTORUN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${AUTORUN_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${AUTORUN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh)
