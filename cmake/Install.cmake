# What `cmake --install` puts where, in the GNU layout, and the Debian package that `cpack -G DEB`
# makes of the same files: the game program, its asset folder (the sample pack), the launcher,
# the icon at every size the sample-pack builder draws it, the AppStream metadata, the manual
# page, and the copyright file and changelog that Debian keeps for every package. The tools, the
# tests and the libraries are not installed.
include(GNUInstallDirs)
find_program(GZIP_PROGRAM gzip REQUIRED)

# The release the metadata and the changelog name, with the project's version; change them together.
set(GLOAMWHIRL_RELEASE_DATE 2026-12-28)
set(GLOAMWHIRL_RELEASE_TIME "Mon, 28 Dec 2026 12:00:00 +0000")

# The launcher's file name, the metadata's id and the window's class (app/ApplicationMain.cpp).
set(GLOAMWHIRL_ID com.zorvane.gloamwhirl)
set(GLOAMWHIRL_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/app/desktop)
set(GLOAMWHIRL_ASSETS_DESTINATION ${CMAKE_INSTALL_DATADIR}/gloamwhirl/assets)

# The installed program finds its assets relative to its own folder, so the whole installation
# can be moved (a staging folder, DESTDIR, the package's prefix).
file(RELATIVE_PATH GLOAMWHIRL_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/gloamwhirl/assets)
target_compile_definitions(gloamwhirl PRIVATE GLOAMWHIRL_INSTALLED_ASSETS="${GLOAMWHIRL_INSTALLED_ASSETS}")

install(TARGETS gloamwhirl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZORVANE_SAMPLE_ASSETS}/ DESTINATION ${GLOAMWHIRL_ASSETS_DESTINATION})

install(FILES ${GLOAMWHIRL_DESKTOP_SOURCES}/${GLOAMWHIRL_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${GLOAMWHIRL_DESKTOP_SOURCES}/${GLOAMWHIRL_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/app/${GLOAMWHIRL_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/app/${GLOAMWHIRL_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The builder writes icons/<size>x<size>.png into the asset folder (tools/builder/GameIcon.h);
# the theme wants them under the launcher's icon name.
foreach(size 48 64 128 256)
  install(FILES ${ZORVANE_SAMPLE_ASSETS}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${GLOAMWHIRL_ID}.png)
endforeach()


# `cpack -G DEB` in the build folder (tools/package.sh) packs the files above under /usr. The
# libraries the program links are found by dpkg-shlibdeps. The rest is named here: SDL opens EGL
# and the GL driver only when the window is made (Mesa's, whose software rasteriser draws where
# there is no GPU), and the text fields open the DejaVu faces by path.
set(CPACK_PACKAGE_NAME gloamwhirl)
set(CPACK_PACKAGE_VENDOR Zorvane)
set(CPACK_PACKAGE_CONTACT "Gloamwhirl maintainers <maintainers@users.noreply.c-seed-058637c5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait action-puzzle game")
# Debian's lines of the long description are at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "The hero drops into each level and runs by himself: tap the blocks to\nchange his way and bring him to the exit. The coins he picks up raise his\nspeed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)

# The manual page and the changelog are installed compressed, as Debian keeps them; -n leaves the
# time out, so the same sources give the same bytes.
configure_file(${GLOAMWHIRL_DESKTOP_SOURCES}/gloamwhirl.6.in ${CMAKE_BINARY_DIR}/app/gloamwhirl.6 @ONLY)
configure_file(${GLOAMWHIRL_DESKTOP_SOURCES}/changelog.in ${CMAKE_BINARY_DIR}/app/changelog @ONLY)
set(GLOAMWHIRL_COMPRESSED)
foreach(file gloamwhirl.6 changelog)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/app/${file}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -f -k ${CMAKE_BINARY_DIR}/app/${file}
    DEPENDS ${CMAKE_BINARY_DIR}/app/${file}
    VERBATIM)
  list(APPEND GLOAMWHIRL_COMPRESSED ${CMAKE_BINARY_DIR}/app/${file}.gz)
endforeach()
add_custom_target(gloamwhirl_compressed_docs ALL DEPENDS ${GLOAMWHIRL_COMPRESSED})
install(FILES ${CMAKE_BINARY_DIR}/app/gloamwhirl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(GLOAMWHIRL_DOC_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/gloamwhirl)
install(FILES ${GLOAMWHIRL_DESKTOP_SOURCES}/copyright ${CMAKE_BINARY_DIR}/app/changelog.gz
        DESTINATION ${GLOAMWHIRL_DOC_DESTINATION})
