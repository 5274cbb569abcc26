# autorun-disc.exe: the authoring tool as a Windows console program, a 64-bit one (authors work
# on 64-bit Windows; a medium's archive and image are written in one 64-bit address space).
# Static like autorun.exe, needing only the system's DLLs. libdeflate is built from the sources
# in third_party (Debian packages it for Linux only), zlib comes from Debian's mingw package,
# and pictures go through the system's imaging component, so no libjpeg is needed.
set(LIBDEFLATE_DIR ${CMAKE_SOURCE_DIR}/third_party/libdeflate)
add_library(autorun_libdeflate STATIC
  ${LIBDEFLATE_DIR}/lib/deflate_compress.c ${LIBDEFLATE_DIR}/lib/crc32.c
  ${LIBDEFLATE_DIR}/lib/utils.c ${LIBDEFLATE_DIR}/lib/x86/cpu_features.c)
target_include_directories(autorun_libdeflate SYSTEM PUBLIC ${LIBDEFLATE_DIR})
# Its own build warns less than ours: the warnings it was not written against are left off.
target_compile_options(autorun_libdeflate PRIVATE -O2 -Wno-pedantic -Wno-shadow -Wno-sign-compare -Wno-unused-parameter)

# The core as the tool takes it: file names in UTF-8 through the wide file functions (autorun.exe
# names them in the ANSI code page), and the launcher's own profile reader, as on Linux, instead
# of the system's ANSI one.
set(AUTORUN_TOOL_CORE_SOURCES ${AUTORUN_CORE_SOURCES})
list(FILTER AUTORUN_TOOL_CORE_SOURCES EXCLUDE REGEX "platform/(files|registry/profile_ini)_win\\.cpp$")
add_library(autorun_tool_core STATIC ${AUTORUN_TOOL_CORE_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/files_tool_win.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/registry/profile_ini_posix.cpp)
target_include_directories(autorun_tool_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(autorun_tool_core PRIVATE AUTORUN_UTF8_FILE_NAMES)
target_link_libraries(autorun_tool_core PUBLIC ZLIB::ZLIB)

# The authoring library, as on Linux, with the _win files instead of the _posix ones and the
# imaging component's JPEG encoder and decoder instead of libjpeg's.
file(GLOB AUTORUN_AUTHORING_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/authoring/*.cpp)
list(FILTER AUTORUN_AUTHORING_SOURCES EXCLUDE REGEX "(_posix|jpeg_encoder_libjpeg)\\.cpp$")
add_library(autorun_authoring STATIC ${AUTORUN_AUTHORING_SOURCES}
)
target_link_libraries(autorun_authoring PUBLIC autorun_tool_core autorun_libdeflate windowscodecs ole32 crypt32 advapi32)
target_compile_definitions(autorun_authoring PRIVATE AUTORUN_COMPANION_DIR="lib/autorun-disc")

file(GLOB AUTORUN_DISC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/disc/*.cpp)
list(FILTER AUTORUN_DISC_SOURCES EXCLUDE REGEX "_posix\\.cpp$")
add_executable(autorun-disc ${CMAKE_SOURCE_DIR}/src/app/autorun_disc.cpp
  ${CMAKE_SOURCE_DIR}/src/app/sibling_program_win.cpp ${AUTORUN_DISC_SOURCES})
target_link_libraries(autorun-disc PRIVATE autorun_authoring shell32)
target_compile_definitions(autorun-disc PRIVATE AUTORUN_VERSION="${PROJECT_VERSION}")
# Stripped; unused functions of the static libraries stay out.
target_link_options(autorun-disc PRIVATE -s -Wl,--gc-sections)

# autorun-disc-preview.exe: the launcher's own window for `preview` and `check --layout`,
# painted into bitmaps. It is made of autorun.exe's core and face (file names in the ANSI code
# page), so it is a program of its own beside autorun-disc.exe, which stages the medium and
# writes the pictures.
add_executable(autorun-disc-preview ${CMAKE_SOURCE_DIR}/src/app/autorun_disc_preview_win.cpp
  ${CMAKE_SOURCE_DIR}/src/app/preview/preview_request.cpp ${CMAKE_SOURCE_DIR}/src/app/disc/command_spec.cpp
  ${CMAKE_SOURCE_DIR}/src/app/disc/preview_spec.cpp ${CMAKE_SOURCE_DIR}/src/authoring/button_layout.cpp
  ${CMAKE_SOURCE_DIR}/src/authoring/preview_scale.cpp)
target_link_libraries(autorun-disc-preview PRIVATE autorun_win32)
target_link_options(autorun-disc-preview PRIVATE -s -Wl,--gc-sections)
add_dependencies(autorun-disc autorun-disc-preview)
