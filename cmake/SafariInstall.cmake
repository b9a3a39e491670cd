# Installation as a Linux distribution lays out a game (`make install`, the Debian package):
#
#   PREFIX/games/safari-road-trip                            the player
#   PREFIX/share/games/safari-road-trip/assets/iPhone        the generated assets, which the
#                                                            player finds beside itself
#   PREFIX/share/applications/org.safariroadtrip.game.desktop
#   PREFIX/share/metainfo/org.safariroadtrip.game.metainfo.xml
#   PREFIX/share/icons/hicolor/SIZExSIZE/apps/org.safariroadtrip.game.png   (48 to 512)
#   PREFIX/share/man/man6/safari-road-trip.6                 from --help, when help2man is there
#
# The target `desktop-files` (part of `all`, but not in sanitizer builds) makes the icons and
# the man page.

set(SAFARI_INSTALL_GAMESDIR games CACHE STRING "Folder of the player, relative to the prefix")
set(SAFARI_INSTALL_DATADIR share/games/safari-road-trip CACHE STRING
    "Folder of the game's data, relative to the prefix")
set(SAFARI_APP_ID org.safariroadtrip.game)
set(SAFARI_COMMAND safari-road-trip)

# The player finds its data by this path from its own folder, so the tree can live under any
# prefix (and be staged under DESTDIR).
file(RELATIVE_PATH data_from_binary /${SAFARI_INSTALL_GAMESDIR} /${SAFARI_INSTALL_DATADIR})
target_compile_definitions(safari_player PRIVATE SAFARI_DATA_FROM_BINARY="${data_from_binary}")

# Sanitizer and fuzz builds are for testing, never installed.
if(SAFARI_SANITIZE)
  return()
endif()

set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
set(icon_sizes 48 64 128 256 512)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${desktop_out}/icons/${size}x${size}/apps/${SAFARI_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${SAFARI_PYTHON3} ${PROJECT_SOURCE_DIR}/packaging/icons.py --out ${desktop_out}/icons
          --name ${SAFARI_APP_ID} --sizes ${icon_sizes}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icons.py ${PROJECT_SOURCE_DIR}/tools/assetgen/critters.py
          ${PROJECT_SOURCE_DIR}/tools/assetgen/svg.py ${PROJECT_SOURCE_DIR}/tools/assetgen/model.py
  COMMENT "Drawing the application icons"
  VERBATIM)
set(desktop_outputs ${icon_files})

find_program(SAFARI_HELP2MAN help2man)
if(SAFARI_HELP2MAN)
  # help2man names the page after the command it runs: a link with the installed name.
  set(man_page ${desktop_out}/${SAFARI_COMMAND}.6)
  add_custom_command(
    OUTPUT ${man_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:safari> ${desktop_out}/${SAFARI_COMMAND}
    COMMAND ${SAFARI_HELP2MAN} --no-info --section 6 --name "a touch game for young children"
            --output ${man_page} ${desktop_out}/${SAFARI_COMMAND}
    DEPENDS safari
    COMMENT "Writing the man page from --help"
    VERBATIM)
  list(APPEND desktop_outputs ${man_page})
else()
  message(STATUS "help2man not found: no man page is installed")
endif()
add_custom_target(desktop-files ALL DEPENDS ${desktop_outputs})

install(PROGRAMS $<TARGET_FILE:safari> DESTINATION ${SAFARI_INSTALL_GAMESDIR}
        RENAME ${SAFARI_COMMAND})
if(SAFARI_ASSETS)
  install(DIRECTORY ${SAFARI_RESOURCE_ROOT}/assets DESTINATION ${SAFARI_INSTALL_DATADIR}
          PATTERN ".assetgen-*" EXCLUDE
          PATTERN ".stamps" EXCLUDE)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SAFARI_APP_ID}.desktop
        DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SAFARI_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(DIRECTORY ${desktop_out}/icons/ DESTINATION share/icons/hicolor)
if(SAFARI_HELP2MAN)
  install(FILES ${man_page} DESTINATION share/man/man6)
endif()
