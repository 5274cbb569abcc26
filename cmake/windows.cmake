# autorun.exe: the core with the Win32 face, linked statically (the .exe needs only the
# system's DLLs) and stripped; and the tests that run it under Wine.
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static -static-libgcc -static-libstdc++")
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# Unused functions of the static libraries stay out of the .exe.
add_compile_options(-ffunction-sections -fdata-sections)

# The dialog picture is drawn by the project's picture generator, a program of the build
# machine; the tests make their media with its authoring tool. AUTORUN_HOST_BUILD names the
# Linux build that holds both (make windows passes it).
set(AUTORUN_HOST_BUILD "" CACHE PATH "the build machine's build folder (autorun-artwork, autorun-disc)")
if(NOT AUTORUN_HOST_BUILD)
  message(FATAL_ERROR "Set AUTORUN_HOST_BUILD to the Linux build folder (make windows does)")
endif()
set(AUTORUN_ARTWORK_TOOL ${AUTORUN_HOST_BUILD}/autorun-artwork)
include(cmake/dialog_picture.cmake)

# The program's icon, drawn by the same generator; the resource script includes it by name.
set(LAUNCHER_ICON ${CMAKE_BINARY_DIR}/generated/autorun.ico)
add_custom_command(
  OUTPUT ${LAUNCHER_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${AUTORUN_ARTWORK_TOOL} icon ${LAUNCHER_ICON}
  DEPENDS ${AUTORUN_ARTWORK_TOOL}
  COMMENT "Drawing the launcher's icon")

# The manifest names the program's processor; the version resource takes project()'s version.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(AUTORUN_MANIFEST_PROCESSOR amd64)
else()
  set(AUTORUN_MANIFEST_PROCESSOR x86)
endif()
configure_file(src/ui/win32/resources/autorun.manifest.in ${CMAKE_BINARY_DIR}/generated/autorun.manifest @ONLY)
configure_file(src/ui/win32/resources/version.h.in ${CMAKE_BINARY_DIR}/generated/autorun_version.h @ONLY)
set_source_files_properties(src/ui/win32/resources/autorun.rc PROPERTIES OBJECT_DEPENDS
  "${LAUNCHER_ICON};${CMAKE_BINARY_DIR}/generated/autorun.manifest;${CMAKE_BINARY_DIR}/generated/autorun_version.h")

file(GLOB AUTORUN_WIN32_SOURCES CONFIGURE_DEPENDS src/ui/win32/*.cpp)
add_library(autorun_win32 STATIC ${AUTORUN_WIN32_SOURCES})
autorun_dialog_picture(autorun_win32 ${AUTORUN_ARTWORK_TOOL} view/dialog_picture.h)
# No comctl32 here: the tooltips load it after the first paint (common_controls.h).
target_link_libraries(autorun_win32 PUBLIC autorun_core windowscodecs ole32 gdi32 user32)

add_executable(autorun WIN32 src/app/launcher_main_win.cpp src/ui/win32/resources/autorun.rc ${LAUNCHER_ICON})
target_include_directories(autorun PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(autorun PRIVATE autorun_win32)
# The header names Windows 7 (6.1) as the oldest system the program runs on; it imports
# nothing that Windows 7 lacks (tests/windows/imports checks the list).
target_link_options(autorun PRIVATE -s -Wl,--gc-sections
  -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1
  -Wl,--major-os-version,6 -Wl,--minor-os-version,1)

# The authoring tool as a Windows console program (the 64-bit build).
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  include(cmake/windows-disc.cmake)
endif()

enable_testing()
add_subdirectory(tests/windows)
add_subdirectory(bench/windows)
