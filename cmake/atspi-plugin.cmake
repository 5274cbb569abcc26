# libautorun-atspi.so: the launcher's bridge to the desktop's accessibility bus, a plugin the
# launcher loads with dlopen when the bus is there (src/ui/fltk/reader_bus.h). In C against
# ATK, the ATK bridge and GLib, none of which the launcher itself links. It is built beside
# autorun-launcher and copied beside the portable launcher, whose media carry it.
pkg_check_modules(AUTORUN_ATSPI IMPORTED_TARGET atk-bridge-2.0 atk gobject-2.0 glib-2.0)
if(NOT AUTORUN_ATSPI_FOUND)
  message(STATUS "No ATK bridge: the launcher is built without its accessibility plugin")
  return()
endif()
file(GLOB AUTORUN_ATSPI_SOURCES CONFIGURE_DEPENDS src/plugins/atspi/*.c)
add_library(autorun-atspi MODULE ${AUTORUN_ATSPI_SOURCES})
set_target_properties(autorun-atspi PROPERTIES
  PREFIX lib
  C_VISIBILITY_PRESET hidden
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(autorun-atspi PRIVATE src/plugins/atspi)
target_link_libraries(autorun-atspi PRIVATE PkgConfig::AUTORUN_ATSPI)
target_link_options(autorun-atspi PRIVATE -Wl,--as-needed -Wl,-z,defs)
if(TARGET autorun-launcher-portable)
  add_custom_command(TARGET autorun-atspi POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/portable
    COMMAND ${CMAKE_STRIP} -o ${CMAKE_BINARY_DIR}/portable/libautorun-atspi.so $<TARGET_FILE:autorun-atspi>
    VERBATIM)
  add_dependencies(autorun-launcher-portable autorun-atspi)
endif()
add_dependencies(autorun-launcher autorun-atspi)
