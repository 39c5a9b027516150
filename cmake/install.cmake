# Install rules: `cmake --install build --prefix P` gives a game that runs from
# any working folder. The layout is the plain GNU one:
#   P/bin/brindlebake                      the game
#   P/share/brindlebake/                   what Resources/ holds
#   P/share/applications, share/metainfo   the menu entry and the AppStream metainfo
#   P/share/icons/hicolor/<N>x<N>/apps     the icon (48, 128, 256, 512 and scalable)
#   P/share/man/man6/brindlebake.6         the man page, made from --help
#   P/share/doc/brindlebake/LICENSE        the licences and the third-party files' copyright
# The game finds its data folder from its own binary's folder by a relative path
# fixed here, so a prefix moved as a whole still works; a packager who moves the
# binary (CMAKE_INSTALL_BINDIR=games) or the data (BRINDLEBAKE_INSTALL_DATADIR)
# keep that, since the path is worked out from the two.
include(GNUInstallDirs)
set(BRINDLEBAKE_APP_ID org.brindlebake.Brindlebake)
set(BRINDLEBAKE_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/brindlebake" CACHE STRING
    "Where the game's assets are installed, under the prefix")
# AppStream takes screenshots only as web addresses: desktop/screenshots/ is
# published there.
set(BRINDLEBAKE_SCREENSHOT_URL "https://brindlebake.org/screenshots" CACHE STRING
    "The web folder holding desktop/screenshots/, named by the metainfo")

foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(full_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${BRINDLEBAKE_INSTALL_DATADIR}")
  set(full_assets "${BRINDLEBAKE_INSTALL_DATADIR}")
else()
  set(full_assets "${CMAKE_INSTALL_PREFIX}/${BRINDLEBAKE_INSTALL_DATADIR}")
endif()
file(RELATIVE_PATH assets_from_bindir "${full_BINDIR}" "${full_assets}")
target_compile_definitions(brindlebake PRIVATE BRINDLEBAKE_INSTALLED_ASSETS="${assets_from_bindir}")

install(TARGETS brindlebake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY Resources/ DESTINATION ${BRINDLEBAKE_INSTALL_DATADIR})
install(FILES desktop/${BRINDLEBAKE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(BRINDLEBAKE_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/desktop/${BRINDLEBAKE_APP_ID}.metainfo.xml)
configure_file(desktop/${BRINDLEBAKE_APP_ID}.metainfo.xml.in ${BRINDLEBAKE_METAINFO} @ONLY)
install(FILES ${BRINDLEBAKE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256 512)
  install(FILES desktop/icons/${size}/brindlebake.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BRINDLEBAKE_APP_ID}.png)
endforeach()
install(FILES art/icon/brindlebake.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${BRINDLEBAKE_APP_ID}.svg)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The man page is help2man's reading of the built game's --help and --version
# (with the sections of desktop/brindlebake.h2m.in), so it says what the game
# says. A cross build cannot run the game here and goes without.
if(NOT CMAKE_CROSSCOMPILING)
  find_program(HELP2MAN help2man REQUIRED)
  set(h2m ${CMAKE_CURRENT_BINARY_DIR}/desktop/brindlebake.h2m)
  configure_file(desktop/brindlebake.h2m.in ${h2m} @ONLY)
  set(BRINDLEBAKE_MANPAGE ${CMAKE_CURRENT_BINARY_DIR}/desktop/brindlebake.6)
  add_custom_command(OUTPUT ${BRINDLEBAKE_MANPAGE}
    COMMAND ${HELP2MAN} --section=6 --no-info --include=${h2m} --output=${BRINDLEBAKE_MANPAGE} $<TARGET_FILE:brindlebake>
    DEPENDS brindlebake ${h2m}
    COMMENT "Writing the man page from brindlebake --help")
  add_custom_target(brindlebake_manpage ALL DEPENDS ${BRINDLEBAKE_MANPAGE})
  install(FILES ${BRINDLEBAKE_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
