# Installing like a Linux game: the program in bin/, its data in share/fwump/ (found relative
# to the program, so a moved prefix still works), the desktop entry, AppStream metadata, icons
# and manual page in their standard places; and the Debian package CPack makes of all that.

include(GNUInstallDirs)

# The id the desktop entry, the metadata and the icons are named by.
set(FWUMP_APP_ID com.example.fwump)
# The day this version was released: the metadata's release and the manual page's footer.
set(FWUMP_RELEASE_DATE 2026-12-25)

set(packaging_source ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_output ${CMAKE_BINARY_DIR}/packaging)
set(game_data ${CMAKE_INSTALL_DATADIR}/fwump)

install(TARGETS fwump fwump-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/levels/ DESTINATION ${game_data}/levels PATTERN README.md EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/audio/ DESTINATION ${game_data}/audio)
install(FILES ${CMAKE_SOURCE_DIR}/data/online.json DESTINATION ${game_data})

install(FILES ${packaging_source}/${FWUMP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging_source}/${FWUMP_APP_ID}.metainfo.xml.in ${packaging_output}/${FWUMP_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${packaging_output}/${FWUMP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: drawn once as SVG, rendered to the sizes desktops look for.
find_program(FWUMP_RSVG_CONVERT rsvg-convert REQUIRED DOC "renders the icon (Debian's librsvg2-bin)")
set(icon_svg ${packaging_source}/icons/fwump.svg)
set(icon_files)
foreach(size 16 24 32 48 64 128 256 512)
  set(icon ${packaging_output}/icons/${size}/${FWUMP_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_output}/icons/${size}
    COMMAND ${FWUMP_RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${icon_svg}
    DEPENDS ${icon_svg}
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FWUMP_APP_ID}.svg)

# fwump(6) and fwump-board(1), made from the option tables that --help prints.
add_executable(fwump_manual_page ${packaging_source}/manual_page/main.cpp)
target_link_libraries(fwump_manual_page PRIVATE fwump_board)
set(manual_pages)
foreach(page fwump:6 fwump-board:1)
  string(REPLACE ":" ";" page ${page})
  list(GET page 0 program)
  list(GET page 1 section)
  set(manual_page ${packaging_output}/${program}.${section})
  add_custom_command(
    OUTPUT ${manual_page}.gz
    COMMAND fwump_manual_page ${program} ${manual_page} ${FWUMP_RELEASE_DATE}
    COMMAND gzip --best --no-name --force ${manual_page}
    DEPENDS fwump_manual_page
    VERBATIM)
  install(FILES ${manual_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND manual_pages ${manual_page}.gz)
endforeach()

add_custom_target(fwump_packaging_files ALL DEPENDS ${icon_files} ${manual_pages})

# What the installed tree must hold, checked by installing it and playing a round from there.
add_test(NAME InstalledGame
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/installed_game_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
                 ${FWUMP_APP_ID})
set_tests_properties(InstalledGame PROPERTIES TIMEOUT 300)

# The Debian package: scripts/package builds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fwump)
set(CPACK_PACKAGE_VENDOR "The Fwump developers")
set(CPACK_PACKAGE_CONTACT "The Fwump developers <fwump@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-tap arcade climber")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small character climbs an endless vertical track. Its aim swings left and right and its boost meter "
    "pulses; each tap turns it by the current aim and pushes it with the meter's strength, so the timing of "
    "the tap is the whole skill of the game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://fwump.example.com/)
# The libraries come from what the program links; the one font file it draws every text with
# is read at run time, so its package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
include(CPack)
