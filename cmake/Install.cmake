# What `cmake --install` puts under a prefix, and the Debian package CPack makes
# of it: the game in bin/, its content in share/roomy/ (found from the binary's
# own place), a desktop entry, hicolor icons, AppStream metadata and a manual page.
include(GNUInstallDirs)

set(ROOMY_APP_ID com.roomy.game)  # the game's identifier, as the desktop knows it

install(TARGETS roomy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/roomy/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ROOMY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ROOMY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/roomy.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ROOMY_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME roomy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Roomy developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: furnish rooms, tidy messy ones, beat the clock")
set(CPACK_PACKAGE_CONTACT "The Roomy developers <games@roomy.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time (a window, a speaker, a usage report), so dpkg-shlibdeps
# cannot see them in the binary; the OpenGL drivers come with Mesa.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libgl1-mesa-dri, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, xdg-utils")
include(CPack)
