# Cross-compiling the Windows launcher on Linux with mingw-w64 (the -posix compilers: GCC's
# win32 thread model has no std::thread, which GoogleTest needs). Programs built here run
# through Wine wherever the build runs them (tests, code generators).
#
# The launcher is a 32-bit program (i686) by default: it runs on 32-bit and 64-bit Windows
# alike, and on ARM64 Windows through its emulation. AUTORUN_WINDOWS_PROCESSOR=x86_64 builds
# the 64-bit one instead.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT AUTORUN_WINDOWS_PROCESSOR)
  set(AUTORUN_WINDOWS_PROCESSOR i686)
endif()
if(NOT AUTORUN_WINDOWS_PROCESSOR MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "AUTORUN_WINDOWS_PROCESSOR is i686 or x86_64, not ${AUTORUN_WINDOWS_PROCESSOR}")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${AUTORUN_WINDOWS_PROCESSOR})
set(AUTORUN_MINGW ${AUTORUN_WINDOWS_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${AUTORUN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AUTORUN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${AUTORUN_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${AUTORUN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh)
# The compiler checks of try_compile read this file again: they build for the same processor.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AUTORUN_WINDOWS_PROCESSOR)
