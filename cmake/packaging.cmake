# Install rules and the Debian package. The demo world is written by the freshly built worldgen,
# so an installed game holds exactly what this build plays.
#
# Layout below the prefix (/usr for the package):
#   games/realmgame, games/vramtool       launchers: each user plays in a folder of their own
#   lib/games/realmgame/                  the programs the launchers copy there, the world's manifest
#   share/games/realmgame/                the demo world, read-only, the seed of every user's folder
#   share/applications, share/icons       menu entries and icon
#   share/man/man6, share/doc/realmgame   manual pages, copyright and changelog

pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
add_executable(program_icon packaging/program_icon.cpp)
target_link_libraries(program_icon PRIVATE realm_platform PkgConfig::ZLIB)

set(REALM_DEMO_WORLD ${CMAKE_BINARY_DIR}/demo-world)
set(REALM_WORLD_STAMP ${CMAKE_BINARY_DIR}/demo-world.stamp)
# The program icon worldgen draws into the world; the window shows the same picture, and the
# Windows build (scripts/windows) puts realmgame.ico into its .exe files.
set(REALM_ICON_PICTURE date/Icon.bmp)
file(GLOB_RECURSE REALM_WORLD_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/world/*)
add_custom_command(OUTPUT ${REALM_WORLD_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${REALM_DEMO_WORLD}
  COMMAND worldgen build ${REALM_DEMO_WORLD} --world ${CMAKE_SOURCE_DIR}/world
  COMMAND program_icon ${REALM_DEMO_WORLD}/${REALM_ICON_PICTURE} 64 ${CMAKE_BINARY_DIR}/realmgame.png
  COMMAND program_icon ${REALM_DEMO_WORLD}/${REALM_ICON_PICTURE} 64 ${CMAKE_BINARY_DIR}/realmgame.ico
  COMMAND sh ${CMAKE_SOURCE_DIR}/packaging/world-manifest ${REALM_DEMO_WORLD} ${CMAKE_BINARY_DIR}/world.sha256
  COMMAND ${CMAKE_COMMAND} -E touch ${REALM_WORLD_STAMP}
  DEPENDS worldgen program_icon ${REALM_WORLD_INPUTS} ${CMAKE_SOURCE_DIR}/packaging/world-manifest
  COMMENT "Writing the demo world for installation"
  VERBATIM)
add_custom_target(demo_world ALL DEPENDS ${REALM_WORLD_STAMP})

# Manual pages and the changelog are installed compressed, without a time stamp in the gzip
# header so that two builds give the same package.
set(REALM_PACKAGE_DOCS)
foreach(doc realmgame.6 vramtool.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/packaging/${doc} ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${doc}
    VERBATIM)
  list(APPEND REALM_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${REALM_PACKAGE_DOCS})

install(TARGETS realmgame vramtool RUNTIME DESTINATION lib/games/realmgame)
install(FILES ${CMAKE_BINARY_DIR}/world.sha256 DESTINATION lib/games/realmgame)
install(PROGRAMS packaging/realmgame-launcher DESTINATION games RENAME realmgame)
install(PROGRAMS packaging/realmgame-launcher DESTINATION games RENAME vramtool)
install(DIRECTORY ${REALM_DEMO_WORLD}/ DESTINATION share/games/realmgame)
install(FILES packaging/realmgame.desktop packaging/vramtool.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/realmgame.6.gz ${CMAKE_BINARY_DIR}/vramtool.6.gz DESTINATION share/man/man6)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/realmgame)
install(FILES ${CMAKE_BINARY_DIR}/realmgame.png DESTINATION share/icons/hicolor/64x64/apps)

# cpack builds only what is installed (scripts/package-deb names those targets), not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME realmgame)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "realmgame developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 2-D action role-playing game")
# The long description as the package shows it: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "A hero of one of three classes walks the maps of a small world, fights
monsters with blows and skills, gains levels, trades, banks and forges items,
and talks to the people of the towns. Two running copies can trade items over
TCP. Includes the demo world and vramtool, which sets the game's display-memory
use. The game's texts are Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "realmgame developers <maintainers@realmgame.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the window opens by file name; the help page opens with the desktop's handler.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
