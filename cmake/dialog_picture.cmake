# autorun_dialog_picture(TARGET TOOL HEADER): the dialog picture, drawn at build time by the
# project's picture generator TOOL (a target, or a program of the build machine when
# cross-compiling), compiled into TARGET as the byte arrays kDialogPicture and
# kDialogPictureDouble that HEADER declares.
function(autorun_dialog_picture target tool header)
  set(jpeg ${CMAKE_BINARY_DIR}/generated/dialog_picture.jpg)
  set(source ${CMAKE_BINARY_DIR}/generated/dialog_picture.cpp)
  set(double_jpeg ${CMAKE_BINARY_DIR}/generated/dialog_picture@2x.jpg)
  set(double_source ${CMAKE_BINARY_DIR}/generated/dialog_picture_double.cpp)
  add_custom_command(
    OUTPUT ${jpeg} ${source} ${double_jpeg} ${double_source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${tool} dialog ${jpeg}
    COMMAND ${tool} embed ${jpeg} ${source} kDialogPicture ${header}
    COMMAND ${tool} dialog@2x ${double_jpeg}
    COMMAND ${tool} embed ${double_jpeg} ${double_source} kDialogPictureDouble ${header}
    DEPENDS ${tool}
    COMMENT "Drawing the dialog picture")
  target_sources(${target} PRIVATE ${source} ${double_source})
endfunction()
