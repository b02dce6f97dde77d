# SPDX-License-Identifier: GPL-2.0-or-later
# The web edition: the program compiled by emscripten, with our own page, into a static
# folder (WEB_DIR) that any web server can host. The game's pictures, songs, icon and font
# table are made by the desktop build's tools (OVATIUM_NATIVE_BUILD; make web builds them
# first). The FM emulator cores come from Debian's adplug source package: the browser
# cannot load the desktop's compiled library, and the page must sound the same.
set(OVATIUM_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The desktop build whose tools made the game's files")
set(WEB_DIR "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The web edition's folder")
set(NATIVE_GAME_DIR ${OVATIUM_NATIVE_BUILD}/game)
set(NATIVE_FONT_TABLE ${OVATIUM_NATIVE_BUILD}/tools/fontgen/font_table.cpp)

# The emulator cores behind AdPlug's Copl interface, as <adplug/...> like the desktop's.
include(cmake/adplug-cores.cmake)

# The platform less what needs SDL (SDL_HOST_SOURCES: the window, its game controllers, the
# desktop's sound device), party mode's server (PARTY_NET_SOURCES: party_off.cpp stands in),
# libpng (the PNG writer) or AdPlug's own CMF player (the tests'
# reference); the web backend, its sound device and the snapshot stand-in instead.
list(REMOVE_ITEM PLATFORM_SOURCES ${SDL_HOST_SOURCES} ${PARTY_NET_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/host/snapshot.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/fm/fm_reference.cpp)
set_source_files_properties(${NATIVE_FONT_TABLE} PROPERTIES GENERATED TRUE)

set(WEB_JS_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/host/web.js)
add_executable(ovatium_web ${PLATFORM_SOURCES} ${PROGRAM_SOURCES} src/shell/main.cpp ${NATIVE_FONT_TABLE})
target_include_directories(ovatium_web PRIVATE src)
target_compile_definitions(ovatium_web PRIVATE OVATIUM_VERSION="${PROJECT_VERSION}" OVATIUM_HOST_WEB)
target_link_libraries(ovatium_web PRIVATE adplug_cores)
# Asyncify lets the program's loops wait in the browser's event loop; its saved stacks
# need room for the deepest screen's locals. It instruments every function that might be
# on the stack during a wait, and with function pointers about it cannot tell: the mixer
# and the FM chip (called through them) would carry its checks in their inner loops. They
# never wait (the page calls the mixer between the program's waits), so they are left out:
# the chip runs about a tenth faster. The page starts the program (main) itself once the
# game's files are in.
target_link_options(ovatium_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=['ovatium_web_wait']
  "-sASYNCIFY_REMOVE=['ovatium_web_sound_fill','*DeviceFill*','FmRender*','OplChip::*','CWemuopl::*','OPLChipClass::*','operator_*']"
  -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sENVIRONMENT=web
  --js-library ${WEB_JS_LIBRARY})
set_target_properties(ovatium_web PROPERTIES OUTPUT_NAME ovatium SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${WEB_DIR} LINK_DEPENDS ${WEB_JS_LIBRARY})
# emcc's JavaScript optimiser needs acorn, which Debian installs where Node does not look.
set_target_properties(ovatium_web PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")

# The page and the game's files beside the program. The driver program is a stand-in:
# the page runs it inside the program (web.cpp), but the game looks for its file first.
# The pictures and songs come from the desktop build's tools, the award lists from data/.
set(WEB_MADE_FILES ${GAME_MADE_FILES})
set(WEB_LIST_FILES kudora.dat mtv.dat)
list(TRANSFORM WEB_MADE_FILES PREPEND ${NATIVE_GAME_DIR}/ OUTPUT_VARIABLE native_files)
list(TRANSFORM WEB_LIST_FILES PREPEND ${CMAKE_SOURCE_DIR}/data/ OUTPUT_VARIABLE list_files)
set(WEB_GAME_FILES ${WEB_MADE_FILES} ${WEB_LIST_FILES})
list(APPEND WEB_GAME_FILES sbfmdrv.com)
list(JOIN WEB_GAME_FILES "', '" joined)
set(GAME_FILES "['${joined}']")
configure_file(web/page.js ${WEB_DIR}/page.js @ONLY)
foreach(file typing.js layout.js manifest.webmanifest)
  configure_file(web/${file} ${WEB_DIR}/${file} COPYONLY)
endforeach()
file(WRITE ${WEB_DIR}/sbfmdrv.com
     "SBFMDRV: the FM-music driver's installer. The web edition runs it inside the page.\n")
add_custom_target(web_game_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${native_files} ${list_files} ${WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OVATIUM_NATIVE_BUILD}/icons/64x64/apps/ovatium.png
          ${WEB_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OVATIUM_NATIVE_BUILD}/web-icons/icon-192.png
          ${OVATIUM_NATIVE_BUILD}/web-icons/icon-512.png ${WEB_DIR}
  COMMENT "Gathering the game's files into the web edition")

# Last, the version of all of it into the page and its service worker (web/stamp.cmake).
set(WEB_PAGE_FILES ovatium.js ovatium.wasm page.js typing.js layout.js manifest.webmanifest icon.png icon-192.png
    icon-512.png ${WEB_GAME_FILES})
list(JOIN WEB_PAGE_FILES "," page_files)
add_custom_target(web_stamp ALL
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${WEB_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFILES=${page_files}
          -P ${CMAKE_SOURCE_DIR}/web/stamp.cmake
  COMMENT "Stamping the web edition with its version")
add_dependencies(web_stamp ovatium_web web_game_files)
