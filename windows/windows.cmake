# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows edition's game folder, its packages and its checks under Wine. The
# pictures and songs come from the desktop build's tools (make windows builds them
# first), the award lists from data/, the program and the driver program from here.
list(TRANSFORM GAME_MADE_FILES PREPEND ${OVATIUM_NATIVE_BUILD}/game/ OUTPUT_VARIABLE native_files)
add_custom_target(windows_game_files
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${native_files} ${GAME_DIR}
  COMMENT "Gathering the desktop build's pictures and songs into the game's folder")
add_dependencies(game_folder windows_game_files sbfmdrv)

# The program's icon (from the desktop build's pictures of it) and its version, in the
# program itself, as Explorer and the Start menu show them.
enable_language(RC)
set(WINDOWS_ICON ${CMAKE_BINARY_DIR}/ovatium.ico)
set(icon_pictures "")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND icon_pictures ${OVATIUM_NATIVE_BUILD}/icons/${size}x${size}/apps/ovatium.png)
endforeach()
add_custom_command(OUTPUT ${WINDOWS_ICON}
  COMMAND ${CMAKE_SOURCE_DIR}/windows/make-ico ${WINDOWS_ICON} ${icon_pictures}
  DEPENDS ${CMAKE_SOURCE_DIR}/windows/make-ico ${icon_pictures}
  COMMENT "Gathering the game's icon pictures into ovatium.ico")
configure_file(${CMAKE_SOURCE_DIR}/windows/ovatium.rc.in ${CMAKE_BINARY_DIR}/ovatium.rc @ONLY)
target_sources(ovatium PRIVATE ${CMAKE_BINARY_DIR}/ovatium.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/ovatium.rc PROPERTIES OBJECT_DEPENDS ${WINDOWS_ICON})

# The packages: the zip and the installer, from the game's folder and the help text
# that the desktop build's program prints (the same text as this one's).
set(WINDOWS_PACKAGE_FILES ovatium.exe sbfmdrv.com ${GAME_MADE_FILES} kudora.dat mtv.dat)
set(NSIS_GAME_FILES "")
foreach(file IN LISTS WINDOWS_PACKAGE_FILES ITEMS LICENSE.txt README.txt)
  string(APPEND NSIS_GAME_FILES "  \${DO} \"${file}\"\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/windows/installer.nsi ${CMAKE_BINARY_DIR}/installer.nsi @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/windows/README.txt.in ${CMAKE_BINARY_DIR}/README-head.txt @ONLY)
set(WINDOWS_ZIP ${CMAKE_BINARY_DIR}/ovatium-${PROJECT_VERSION}-windows-x64.zip)
set(WINDOWS_SETUP ${CMAKE_BINARY_DIR}/ovatium-${PROJECT_VERSION}-setup.exe)
list(TRANSFORM WINDOWS_PACKAGE_FILES PREPEND ${GAME_DIR}/ OUTPUT_VARIABLE package_paths)
add_custom_command(
  OUTPUT ${WINDOWS_ZIP} ${WINDOWS_SETUP}
  COMMAND ${OVATIUM_NATIVE_BUILD}/game/ovatium --help >${CMAKE_BINARY_DIR}/help.txt
  COMMAND ${CMAKE_SOURCE_DIR}/windows/package ${GAME_DIR} ${CMAKE_BINARY_DIR}/README-head.txt
          ${CMAKE_BINARY_DIR}/help.txt ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/installer.nsi
          ${PROJECT_VERSION} ${CMAKE_BINARY_DIR} ${WINDOWS_PACKAGE_FILES}
  DEPENDS ${CMAKE_SOURCE_DIR}/windows/package ${CMAKE_BINARY_DIR}/installer.nsi
          ${CMAKE_BINARY_DIR}/README-head.txt ${CMAKE_SOURCE_DIR}/LICENSE ovatium sbfmdrv windows_game_files
  COMMENT "Packing the Windows edition: the zip and the installer")
add_custom_target(windows_packages ALL DEPENDS ${WINDOWS_ZIP} ${WINDOWS_SETUP})

# The whole game under Wine (tests/windows): the tour of every screen beside the desktop
# build's, Windows paths, a real window under Xvfb, party mode with phones, the installer.
# They and the unit tests share one prefix of the build, made afresh once a run, before
# any of them.
set(WINDOWS_CHECKS ${CMAKE_SOURCE_DIR}/tests/windows)
set(WINDOWS_SCRATCH ${CMAKE_BINARY_DIR}/tests/windows)
add_test(NAME windows_tour COMMAND bash ${WINDOWS_CHECKS}/tour.sh ${GAME_DIR} ${OVATIUM_NATIVE_BUILD}/game
         ${WINE_PREFIX} ${WINDOWS_SCRATCH}/tour)
add_test(NAME windows_paths COMMAND bash ${WINDOWS_CHECKS}/paths.sh ${GAME_DIR} ${OVATIUM_NATIVE_BUILD}/game
         ${WINE_PREFIX} ${WINDOWS_SCRATCH}/paths)
add_test(NAME windows_window COMMAND bash ${WINDOWS_CHECKS}/window.sh ${GAME_DIR} ${WINE_PREFIX}
         ${WINDOWS_SCRATCH}/window)
add_test(NAME windows_party COMMAND bash ${WINDOWS_CHECKS}/party.sh ${GAME_DIR} ${OVATIUM_NATIVE_BUILD}/game
         ${WINE_PREFIX} ${WINDOWS_SCRATCH}/party)
add_test(NAME windows_installer COMMAND bash ${WINDOWS_CHECKS}/installer.sh ${WINDOWS_SETUP}
         ${OVATIUM_NATIVE_BUILD}/game ${WINE_PREFIX} ${WINDOWS_SCRATCH}/installer)
set_tests_properties(windows_tour windows_paths windows_window windows_party windows_installer PROPERTIES
  TIMEOUT 600 SKIP_RETURN_CODE 77 LABELS "script;windows" FIXTURES_REQUIRED wine_prefix)
add_test(NAME windows_prefix COMMAND sh -c "rm -rf \"$0\" \"$0.lock\" && \"$1\" \"$0\" cmd /c exit 0"
         ${WINE_PREFIX} ${CMAKE_SOURCE_DIR}/windows/wine-run)
set_tests_properties(windows_prefix PROPERTIES TIMEOUT 300 LABELS windows FIXTURES_SETUP wine_prefix)
# Wine's programs share one session, and its first program decides for all whether
# there is a display: the window's check runs alone.
set_tests_properties(windows_window PROPERTIES RUN_SERIAL TRUE)
# The zip's budget: 6 MB to download.
add_test(NAME windows_zip_budget COMMAND sh -c "size=$(stat -c %s \"$0\") && echo \"the zip: $size bytes, budget 6000000\" && [ \"$size\" -le 6000000 ]"
         ${WINDOWS_ZIP})
set_tests_properties(windows_zip_budget PROPERTIES LABELS windows)
