# What `cmake --install` puts where: the two programs; the assets, where the game finds them from its
# executable (bin/../share/games/tessarine/assets, apart from the player's data in ~/.local/share/tessarine);
# and what a Linux desktop needs to list the game in its launcher: the desktop entry, the icon in the
# hicolor theme at the usual sizes and as SVG, the AppStream metainfo and a manual page for each program.
include(GNUInstallDirs)

set(TESSARINE_APP_ID "com.tessarine.game")
set(TESSARINE_DIST_DIR ${PROJECT_SOURCE_DIR}/dist/linux)

install(TARGETS tessarine tessarine-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/tessarine/assets)

install(FILES ${TESSARINE_DIST_DIR}/${TESSARINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSARINE_DIST_DIR}/${TESSARINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages carry the project's version.
foreach(page tessarine tessarine-tool)
  configure_file(${TESSARINE_DIST_DIR}/${page}.6.in ${PROJECT_BINARY_DIR}/man/${page}.6 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# The icon: the game's logo as it is, and rendered at the sizes of the hicolor theme when the build runs.
set(TESSARINE_LOGO ${PROJECT_SOURCE_DIR}/assets/sprites/branding/logo.svg)
install(FILES ${TESSARINE_LOGO} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TESSARINE_APP_ID}.svg)

find_program(TESSARINE_RSVG_CONVERT rsvg-convert)
if(NOT TESSARINE_RSVG_CONVERT)
  message(WARNING "rsvg-convert (Debian package librsvg2-bin) is missing: only the scalable icon is installed")
  return()
endif()
set(icon_files "")
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${TESSARINE_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
    COMMAND ${TESSARINE_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio --output ${icon} ${TESSARINE_LOGO}
    DEPENDS ${TESSARINE_LOGO}
    COMMENT "Rendering the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
endforeach()
add_custom_target(tessarine_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
