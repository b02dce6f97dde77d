# SPDX-License-Identifier: GPL-2.0-or-later
# AdPlug's FM emulator cores behind its Copl interface, as <adplug/...> like the desktop's,
# compiled from Debian's adplug source package: for the builds that cannot use the
# desktop's compiled library (the web edition, the Windows edition).
set(ADPLUG_WORK ${CMAKE_BINARY_DIR}/adplug-source)
set(ADPLUG_SRC ${ADPLUG_WORK}/adplug/src)
set(ADPLUG_CORE_SOURCES ${ADPLUG_SRC}/woodyopl.cpp ${ADPLUG_SRC}/emuopl.cpp ${ADPLUG_SRC}/fmopl.c
    ${ADPLUG_SRC}/adlibemu.c ${ADPLUG_SRC}/nemuopl.cpp ${ADPLUG_SRC}/nukedopl.c)
add_custom_command(
  OUTPUT ${ADPLUG_CORE_SOURCES}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-adplug-source ${ADPLUG_WORK}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ADPLUG_WORK}/include
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${ADPLUG_SRC} ${ADPLUG_WORK}/include/adplug
  COMMENT "Fetching Debian's adplug source package for the FM emulator cores")
add_library(adplug_cores STATIC ${ADPLUG_CORE_SOURCES})
target_include_directories(adplug_cores SYSTEM PUBLIC ${ADPLUG_WORK}/include)
target_compile_options(adplug_cores PRIVATE -w)   # AdPlug's code as Debian ships it
