# `cmake --install` lays the game out as a desktop expects it, and CPack makes the
# Debian package of that same tree:
#   bin/quarterturn
#   share/quarterturn/                     the assets, hand-made and generated
#   share/applications/<id>.desktop        the launcher entry
#   share/icons/hicolor/<n>x<n>/apps/      the application icon
#   share/metainfo/<id>.metainfo.xml       the software centres' entry
#   share/man/man6/quarterturn.6.gz        the manual page, made from --help
#   share/doc/quarterturn/                 copyright (the game's and the font's), changelog.gz
# The program finds share/quarterturn/ from its own folder, so the tree can be moved whole.
# The package holds the same tree under /usr, the program moved to /usr/games.

# The game's id for desktops and software centres: the launcher's and the metainfo's names.
set(QT_APP_ID "org.quarterturn.QuarterTurn")
set(QT_DOC_DIR "share/doc/quarterturn")
set(QT_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(QT_PACKAGING_BUILD_DIR "${CMAKE_BINARY_DIR}/packaging")

# The manual page, the copyright file and the changelog are made in the build, the first
# from the program's own --help.
set(man_page "${QT_PACKAGING_BUILD_DIR}/quarterturn.6")
# (A sanitizer build's program must not fail the build over what it leaves at exit.)
add_custom_command(
  OUTPUT "${man_page}" "${man_page}.gz"
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quarterturn> -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${man_page} -P "${CMAKE_SOURCE_DIR}/cmake/man_page.cmake"
  COMMAND gzip -9nf -k "${man_page}"
  DEPENDS quarterturn "${CMAKE_SOURCE_DIR}/cmake/man_page.cmake"
  COMMENT "Writing the manual page from quarterturn --help"
  VERBATIM)

# Debian's one copyright file: the game's notice, then the font package's own file.
set(copyright "${QT_PACKAGING_BUILD_DIR}/copyright")
file(READ "${QT_PACKAGING_DIR}/copyright" copyright_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QT_PACKAGING_DIR}/copyright")
if(EXISTS "${QT_FONT_LICENCE}")
  file(READ "${QT_FONT_LICENCE}" font_licence)
  string(APPEND copyright_text "\n${font_licence}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QT_FONT_LICENCE}")
endif()
set(written_copyright "")
if(EXISTS "${copyright}")
  file(READ "${copyright}" written_copyright)
endif()
if(NOT written_copyright STREQUAL copyright_text)
  file(WRITE "${copyright}" "${copyright_text}")
endif()

set(changelog "${QT_PACKAGING_BUILD_DIR}/changelog")
add_custom_command(
  OUTPUT "${changelog}.gz"
  COMMAND ${CMAKE_COMMAND} -E copy "${QT_PACKAGING_DIR}/changelog" "${changelog}"
  COMMAND gzip -9nf "${changelog}"
  DEPENDS "${QT_PACKAGING_DIR}/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(install_documents ALL DEPENDS "${man_page}.gz" "${changelog}.gz")

include(GNUInstallDirs)
install(TARGETS quarterturn RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# One asset folder: the hand-made assets and what the build generated never share a file.
# The icons go to the icon theme and the font's licence to the documents instead.
set(asset_permissions FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
                      DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                            GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY "${QT_ASSETS_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/quarterturn"
        ${asset_permissions})
install(DIRECTORY "${QT_GENERATED_ASSETS_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/quarterturn"
        ${asset_permissions}
        PATTERN "Icons" EXCLUDE
        PATTERN "*-LICENCE.txt" EXCLUDE
        PATTERN "*.partial" EXCLUDE)

install(FILES "${QT_PACKAGING_DIR}/${QT_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${QT_PACKAGING_DIR}/${QT_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS QT_ICON_SIZES)
  install(FILES "${QT_GENERATED_ASSETS_DIR}/Icons/quarterturn-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME quarterturn.png)
endforeach()
install(FILES "${man_page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${copyright}" "${changelog}.gz" DESTINATION "${QT_DOC_DIR}")

# The Debian package: quarterturn_<version>_<arch>.deb. Its library dependencies are
# read from the program by dpkg-shlibdeps; only the OpenGL libraries that libepoxy opens
# at run time, which no tool can see, are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarterturn)
set(CPACK_PACKAGE_VENDOR "The Quarter Turn developers")
set(CPACK_PACKAGE_CONTACT "The Quarter Turn developers <quarterturn@example.org>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of road tiles turned a quarter turn")
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tap the square road tiles to turn them a quarter turn, so that the cars
driving by themselves find a joined road to the next level, and collect
the stars on the way. 24 levels bring lifts, switches, falling boards and
gates. Played with the mouse or on a touch screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/package_games_folder.cmake")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
