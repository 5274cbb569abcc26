# The portable launcher that media carry (bin/linux-<arch>/autorun-launcher): FLTK, libjpeg
# and zlib linked statically, libstdc++ and libgcc too, stripped. It needs only libc, libm,
# the loader and the X client libraries every desktop has, and glibc 2.35 or newer.
# Built from the same objects as autorun-launcher (the archives are linked as files, so that
# the shared libraries the development targets carry do not come along).
fltk_config(_fltk_static --ldstaticflags)
find_library(AUTORUN_STATIC_JPEG NAMES libjpeg.a REQUIRED)
find_library(AUTORUN_STATIC_ZLIB NAMES libz.a REQUIRED)

add_executable(autorun-launcher-portable src/app/launcher_main.cpp src/app/wired_launcher.cpp
  src/app/portable_random_posix.cpp)
set_target_properties(autorun-launcher-portable PROPERTIES
  OUTPUT_NAME autorun-launcher
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/portable)
target_include_directories(autorun-launcher-portable PRIVATE src)
target_include_directories(autorun-launcher-portable SYSTEM PRIVATE
  $<TARGET_PROPERTY:autorun_fltk,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(autorun-launcher-portable PRIVATE
  $<TARGET_PROPERTY:autorun_fltk,INTERFACE_COMPILE_OPTIONS>)
add_dependencies(autorun-launcher-portable autorun_ui autorun_core)
target_link_options(autorun-launcher-portable PRIVATE -static-libstdc++ -static-libgcc -s -Wl,--as-needed)
target_link_libraries(autorun-launcher-portable PRIVATE
  $<TARGET_FILE:autorun_ui> $<TARGET_FILE:autorun_core>
  ${_fltk_static} ${AUTORUN_STATIC_JPEG} ${AUTORUN_STATIC_ZLIB})
