# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows edition's libraries, cross-compiled here from Debian's own source packages
# (scripts/fetch-debian-source) and linked into the programs statically: SDL2 (only the
# parts the game uses), zlib and libpng for the snapshots, AdPlug's FM emulator cores (as
# the web edition compiles them), libqrencode for party mode's QR code, GoogleTest for the
# unit tests; Boost's Beast and Asio (party mode's server) are headers, Debian's own
# installed ones. They stand in for the
# desktop's pkg-config targets under the same names, so the rest of the build is the
# desktop's. Fetched and built once into the build folder; a later build reuses them.
set(WINDOWS_SOURCES ${CMAKE_BINARY_DIR}/sources)
# qrencode's Debian part is not on the mirror: its library is all upstream's, in the
# package's .orig tarball.
foreach(source IN ITEMS "libsdl2 sdl2 CMakeLists.txt" "zlib zlib zlib.h" "libpng1.6 libpng png.h"
                        "--upstream qrencode qrencode qrencode.h")
  separate_arguments(source)
  set(how "")
  list(GET source 0 first)
  if(first STREQUAL "--upstream")
    list(POP_FRONT source how)
  endif()
  list(GET source 1 name)
  if(NOT EXISTS ${WINDOWS_SOURCES}/${name})
    message(STATUS "Fetching Debian's source of ${name}")
  endif()
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-debian-source ${how} ${WINDOWS_SOURCES} ${source}
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "cannot fetch Debian's source of ${name}")
  endif()
endforeach()

# SDL2 with its own build: video and events (the window, keys, mouse), audio (WASAPI and
# DirectSound), joystick and game controller with HIDAPI, timers and threads. Not its
# renderer (the window's own surface is drawn), OpenGL, Vulkan, sensors or locale.
include(ExternalProject)
set(SDL2_PREFIX ${CMAKE_BINARY_DIR}/sdl2)
ExternalProject_Add(sdl2_build
  SOURCE_DIR ${WINDOWS_SOURCES}/sdl2
  BINARY_DIR ${SDL2_PREFIX}/build
  INSTALL_DIR ${SDL2_PREFIX}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
             -DSDL_RENDER=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
             -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_RENDER_D3D=OFF
             -DSDL_CCACHE=OFF -DSDL2_DISABLE_UNINSTALL=ON
  BUILD_BYPRODUCTS ${SDL2_PREFIX}/lib/libSDL2.a
  UPDATE_COMMAND "" PATCH_COMMAND "")
file(MAKE_DIRECTORY ${SDL2_PREFIX}/include/SDL2)
add_library(PkgConfig::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES IMPORTED_LOCATION ${SDL2_PREFIX}/lib/libSDL2.a)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${SDL2_PREFIX}/include/SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
add_dependencies(PkgConfig::SDL2 sdl2_build)

# zlib and libpng as plain static libraries of their C files.
set(ZLIB_SRC ${WINDOWS_SOURCES}/zlib)
add_library(windows_zlib STATIC
  ${ZLIB_SRC}/adler32.c ${ZLIB_SRC}/compress.c ${ZLIB_SRC}/crc32.c ${ZLIB_SRC}/deflate.c
  ${ZLIB_SRC}/gzclose.c ${ZLIB_SRC}/gzlib.c ${ZLIB_SRC}/gzread.c ${ZLIB_SRC}/gzwrite.c
  ${ZLIB_SRC}/infback.c ${ZLIB_SRC}/inffast.c ${ZLIB_SRC}/inflate.c ${ZLIB_SRC}/inftrees.c
  ${ZLIB_SRC}/trees.c ${ZLIB_SRC}/uncompr.c ${ZLIB_SRC}/zutil.c)
target_include_directories(windows_zlib SYSTEM PUBLIC ${ZLIB_SRC})
target_compile_options(windows_zlib PRIVATE -w)   # their code as Debian ships it

set(PNG_SRC ${WINDOWS_SOURCES}/libpng)
configure_file(${PNG_SRC}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h COPYONLY)
add_library(windows_png STATIC
  ${PNG_SRC}/png.c ${PNG_SRC}/pngerror.c ${PNG_SRC}/pngget.c ${PNG_SRC}/pngmem.c
  ${PNG_SRC}/pngpread.c ${PNG_SRC}/pngread.c ${PNG_SRC}/pngrio.c ${PNG_SRC}/pngrtran.c
  ${PNG_SRC}/pngrutil.c ${PNG_SRC}/pngset.c ${PNG_SRC}/pngtrans.c ${PNG_SRC}/pngwio.c
  ${PNG_SRC}/pngwrite.c ${PNG_SRC}/pngwtran.c ${PNG_SRC}/pngwutil.c)
target_include_directories(windows_png SYSTEM PUBLIC ${PNG_SRC} ${CMAKE_BINARY_DIR}/libpng)
target_compile_definitions(windows_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_POWERPC_VSX_OPT=0)
target_compile_options(windows_png PRIVATE -w)
target_link_libraries(windows_png PUBLIC windows_zlib)
add_library(PkgConfig::PNG ALIAS windows_png)

# libqrencode, the library alone (not its program), as its own build makes it.
set(QR_SRC ${WINDOWS_SOURCES}/qrencode)
file(STRINGS ${QR_SRC}/CMakeLists.txt qr_project REGEX "^project\\(QRencode VERSION [0-9.]+")
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" qr_version "${qr_project}")
set(qr_numbers MAJOR_VERSION=${CMAKE_MATCH_1} MINOR_VERSION=${CMAKE_MATCH_2} MICRO_VERSION=${CMAKE_MATCH_3})
add_library(windows_qrencode STATIC
  ${QR_SRC}/qrencode.c ${QR_SRC}/qrinput.c ${QR_SRC}/bitstream.c ${QR_SRC}/qrspec.c ${QR_SRC}/rsecc.c
  ${QR_SRC}/split.c ${QR_SRC}/mask.c ${QR_SRC}/mqrspec.c ${QR_SRC}/mmask.c)
target_include_directories(windows_qrencode SYSTEM PUBLIC ${QR_SRC})
target_compile_definitions(windows_qrencode PRIVATE STATIC_IN_RELEASE=static HAVE_LIBPTHREAD=1 HAVE_STRDUP=1
  ${qr_numbers} VERSION="${qr_version}")
target_compile_options(windows_qrencode PRIVATE -w)
add_library(PkgConfig::QRENCODE ALIAS windows_qrencode)

# Beast and Asio are headers only, and Debian's libboost-dev (which the game's set-up
# installs) holds them for every architecture alike (Multi-Arch: same): the cross build
# sees its /usr/include/boost, through a folder of the build's that links to it alone and
# not to the rest of /usr/include. Asio speaks through Winsock; Boost's messages of the
# system's errors come in UTF-8, as the console shows them.
set(BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${BOOST_INCLUDE})
if(NOT EXISTS ${BOOST_INCLUDE}/boost/version.hpp)
  if(NOT EXISTS /usr/include/boost/version.hpp)
    message(FATAL_ERROR "Boost's headers are not installed (libboost-dev; scripts/setup-deps windows installs it)")
  endif()
  file(CREATE_LINK /usr/include/boost ${BOOST_INCLUDE}/boost SYMBOLIC)
endif()
add_library(Boost::headers INTERFACE IMPORTED GLOBAL)
target_include_directories(Boost::headers SYSTEM INTERFACE ${BOOST_INCLUDE})
target_compile_definitions(Boost::headers INTERFACE BOOST_SYSTEM_USE_UTF8)
target_link_libraries(Boost::headers INTERFACE ws2_32 mswsock)
find_package(Threads REQUIRED)

# The FM emulator cores, from AdPlug's source as the web edition has them.
include(${CMAKE_SOURCE_DIR}/cmake/adplug-cores.cmake)
add_library(PkgConfig::ADPLUG ALIAS adplug_cores)

# GoogleTest from Debian's own source of it (the googletest package); it names its
# targets GTest::gtest and GTest::gtest_main itself.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -w)

# GCC 12 sees overlapping copies in std::string's inlined assignments that are not there
# (its bug 105329), in this compiler's optimised builds only.
add_compile_options(-Wno-restrict)

# One program for all: the C and C++ run-time libraries linked in, no DLLs beside it;
# without its symbols (the zip's budget).
add_link_options(-static -static-libgcc -static-libstdc++ -s)

# The unit tests and the game's checks run under Wine, in one prefix of the build's.
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/windows/wine-run;${WINE_PREFIX})
