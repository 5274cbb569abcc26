# What `cmake --install` puts below the prefix; the Debian package (scripts/build-deb.sh) is
# made from it:
#   bin/autorun-disc
#   lib/autorun-disc/autorun-launcher   the portable launcher that media carry
#   lib/autorun-disc/autorun-launcher-aarch64  the one for 64-bit ARM, when AUTORUN_AARCH64_LAUNCHER
#                                       names one (autorun-disc medium puts both on media)
#   lib/autorun-disc/autorun-disc-preview  the window toolkit's part of preview and check --layout
#   lib/autorun-disc/autorun.exe        the Windows launcher, when AUTORUN_WINDOWS_LAUNCHER names one
#   share/man/man1/autorun-disc.1, share/man/man5/autorun-medium.5 (the medium's format),
#   share/bash-completion/completions/autorun-disc
set(AUTORUN_WINDOWS_LAUNCHER "" CACHE FILEPATH "A built autorun.exe to install beside the portable launcher")
set(AUTORUN_AARCH64_LAUNCHER "" CACHE FILEPATH "A built aarch64 portable launcher to install beside the portable launcher")

install(TARGETS autorun-disc RUNTIME DESTINATION bin)
if(TARGET autorun-disc-preview)
  install(TARGETS autorun-disc-preview RUNTIME DESTINATION ${AUTORUN_COMPANION_DIR})
endif()
if(TARGET autorun-launcher-portable)
  install(TARGETS autorun-launcher-portable RUNTIME DESTINATION ${AUTORUN_COMPANION_DIR})
endif()
# The accessibility plugin beside it, for the media it writes (a launcher runs without it).
if(TARGET autorun-atspi AND TARGET autorun-launcher-portable)
  install(FILES ${CMAKE_BINARY_DIR}/portable/libautorun-atspi.so DESTINATION ${AUTORUN_COMPANION_DIR})
endif()
if(AUTORUN_AARCH64_LAUNCHER)
  install(PROGRAMS ${AUTORUN_AARCH64_LAUNCHER} DESTINATION ${AUTORUN_COMPANION_DIR} RENAME autorun-launcher-aarch64)
endif()
if(AUTORUN_WINDOWS_LAUNCHER)
  install(FILES ${AUTORUN_WINDOWS_LAUNCHER} DESTINATION ${AUTORUN_COMPANION_DIR})
endif()
install(FILES doc/autorun-disc.1 DESTINATION share/man/man1)
install(FILES doc/autorun-medium.5 DESTINATION share/man/man5)
install(FILES scripts/autorun-disc.bash-completion DESTINATION share/bash-completion/completions
        RENAME autorun-disc)
