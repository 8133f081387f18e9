# Installing like a desktop app: the binary, its resources (the rendered sounds included) under
# share/groveclock/resources (the binary looks there, relative to itself, so a prefix can move),
# the desktop entry, the icons in the hicolor theme, the AppStream file and the man page.
include(GNUInstallDirs)

install(TARGETS groveclock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/groveclock/resources)
install(FILES ${GROVE_SOUND_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/groveclock/resources/sounds)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GROVE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GROVE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/groveclock.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icon: the SVG as it is, and PNGs rendered from it in the build.
set(GROVE_ICON_SVG ${PROJECT_SOURCE_DIR}/data/icons/${GROVE_APP_ID}.svg)
install(FILES ${GROVE_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(GROVE_RSVG_CONVERT rsvg-convert REQUIRED)
set(GROVE_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${GROVE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${GROVE_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${GROVE_ICON_SVG}
    DEPENDS ${GROVE_ICON_SVG} VERBATIM)
  list(APPEND GROVE_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(grove_icons ALL DEPENDS ${GROVE_ICON_PNGS})
