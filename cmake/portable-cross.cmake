# The portable launcher alone, for another machine (cmake/aarch64-linux-gnu.cmake): the core,
# the FLTK face and cmake/portable.cmake's program, from the sysroot's libraries. The dialog
# picture is drawn by the picture generator of AUTORUN_HOST_BUILD, the build machine's build.
set(AUTORUN_HOST_BUILD "" CACHE PATH "the build machine's build folder (autorun-artwork)")
if(NOT AUTORUN_HOST_BUILD)
  message(FATAL_ERROR "Set AUTORUN_HOST_BUILD to the Linux build folder (scripts/build-portable-aarch64.sh does)")
endif()
include(cmake/fltk.cmake)
include(cmake/dialog_picture.cmake)
file(GLOB_RECURSE AUTORUN_UI_SOURCES CONFIGURE_DEPENDS src/ui/fltk/*.cpp)
add_library(autorun_ui STATIC ${AUTORUN_UI_SOURCES})
target_link_libraries(autorun_ui PUBLIC autorun_core autorun_fltk)
autorun_dialog_picture(autorun_ui ${AUTORUN_HOST_BUILD}/autorun-artwork view/dialog_picture.h)
include(cmake/portable.cmake)
