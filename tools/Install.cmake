# Installing like a desktop app: the binary, its resources (the rendered sounds included) under
# share/groveclock/resources (the binary looks there, relative to itself, so a prefix can move),
# the desktop entry, the icons in the hicolor theme, the AppStream file and the man page.
set(CMAKE_INSTALL_DOCDIR share/doc/groveclock)
include(GNUInstallDirs)

install(TARGETS groveclock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/groveclock/resources)
install(FILES ${GROVE_SOUND_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/groveclock/resources/sounds)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GROVE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GROVE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The man page and the changelog go in compressed, as Debian's policy asks; -n keeps the output
# the same from one build to the next.
find_program(GROVE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/groveclock.1.gz ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND sh -c "\"$0\" -9nc \"$1\" >\"$2\" && \"$0\" -9nc \"$3\" >\"$4\""
    ${GROVE_GZIP} ${PROJECT_SOURCE_DIR}/data/groveclock.1 ${PROJECT_BINARY_DIR}/doc/groveclock.1.gz
    ${PROJECT_SOURCE_DIR}/data/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/data/groveclock.1 ${PROJECT_SOURCE_DIR}/data/changelog VERBATIM)
add_custom_target(grove_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/groveclock.1.gz ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/groveclock.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/data/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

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

# A Debian package of the same install (./package.sh): dependencies from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME groveclock)
set(CPACK_PACKAGE_VENDOR "Grove Clock")
set(CPACK_PACKAGE_CONTACT "Grove Clock <hello@grove-clock.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen desk clock with a focus timer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Grove Clock is a full-screen desk clock made to run all night on a
nightstand: flip-card, digital and analog faces, a date line, a focus timer
during which a tree grows, white-noise loops and a saying every minute.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces' fonts come from the system through fontconfig (the font list of scripts/deps.sh).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-inter, fonts-ebgaramond, fonts-roboto-unhinted, fonts-jetbrains-mono, fonts-dseg, fonts-comfortaa, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GROVE_MAKER_PAGE}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
