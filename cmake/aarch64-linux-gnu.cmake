# Cross-compiling the portable launcher for 64-bit ARM Linux with Debian's aarch64-linux-gnu
# compilers. Their own C library and libstdc++ are used; the other libraries (FLTK, libjpeg,
# zlib, the X client libraries) come from AUTORUN_SYSROOT, Debian's arm64 packages unpacked by
# scripts/make-arm64-sysroot.sh. Its headers come after the compiler's own (-idirafter), so that
# libstdc++'s wrappers of the C headers still find the C library's headers first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
if(NOT AUTORUN_SYSROOT)
  message(FATAL_ERROR "Set AUTORUN_SYSROOT to the arm64 sysroot (scripts/build-portable-aarch64.sh does)")
endif()
set(_multiarch ${AUTORUN_SYSROOT}/usr/lib/aarch64-linux-gnu)
string(CONCAT _sysroot_flags " -idirafter ${AUTORUN_SYSROOT}/usr/include/aarch64-linux-gnu"
  " -idirafter ${AUTORUN_SYSROOT}/usr/include")
set(CMAKE_C_FLAGS_INIT "${_sysroot_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_sysroot_flags}")
# The X client libraries the launcher links need others in turn (libxcb, libXau, ...): the
# linker finds them in the sysroot.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${_multiarch} -Wl,-rpath-link,${_multiarch}:${AUTORUN_SYSROOT}/lib/aarch64-linux-gnu")
set(CMAKE_FIND_ROOT_PATH ${AUTORUN_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AUTORUN_SYSROOT)
