# SPDX-License-Identifier: GPL-2.0-or-later
# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: play game installable test unit deps build build-asan web play-web windows bench fuzz soak install uninstall package \
        screenshots clean

# Each target installs what it needs and no more (scripts/setup-deps names the packages of
# each): playing needs the compiler, CMake and the game's libraries; the tests much more.
deps:
	@scripts/setup-deps test

# The game's folder alone, build/game: what playing needs, none of the tests.
game:
	@scripts/setup-deps play
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target game_folder

play: game
	cd build/game && ./ovatium $(ARGS)

# Everything, the tests too; OVATIUM_TESTS=ON makes a missing test library an error.
build: deps
	cmake --preset default -DOVATIUM_TESTS=ON >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan -DOVATIUM_TESTS=ON >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The web edition in build-web/: the desktop build's tools make the game's files, then
# emscripten compiles the program (in build-wasm/) beside our own page.
web:
	@scripts/setup-deps web
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target font_table pictures game_songs icons web_icons
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The Windows edition in build-windows/: the desktop build's tools make the game's files
# (and its game folder is what the checks under Wine compare with), then Debian's
# mingw-w64 compiles the program, and its libraries from Debian's sources
# (once; a later build reuses them), and packs the zip and the installer (the desktop
# program's --help goes into README.txt). Its checks run under Wine.
windows:
	@scripts/setup-deps windows
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target font_table window_icon icons game_folder
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

# Serves build-web/ on 127.0.0.1 (PORT, default 8000, or a free one) and prints the address.
play-web: web
	scripts/serve-web build-web $(or $(PORT),8000)

# The sanitizer build runs first; the plain build's tests, a short run of every fuzzer
# among them, print the last summary.
test: build build-asan web windows
	ctest --preset asan
	ctest --preset windows
	ctest --preset default

# The unit tests of the plain build alone, in seconds: no scripts, fuzzers or web tour.
unit: build
	ctest --preset unit

bench: build web
	scripts/run-benchmarks --update docs/performance.md

# Every fuzzer for FUZZ_SECONDS (default 60) in the clang build build-fuzz.
fuzz: deps
	scripts/run-fuzzers $(FUZZ_SECONDS)

# The random player against the sanitizer build for SOAK_SECONDS (default 600), every
# core busy; SOAK_SEED picks the first seed (default: from the clock, printed).
SOAK_SECONDS ?= 600
SOAK_SEED ?= $(shell date +%s)
soak: build-asan
	build-asan/soak/random_player --game build-asan/game --scratch build-asan/soak/soak \
	  --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED) --jobs $(JOBS)

# What is installed: the game's folder, the icons, the manual page and the metadata.
installable:
	@scripts/setup-deps play
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target installable

# The game's folder into PREFIX/lib/ovatium, the launcher PREFIX/bin/ovatium, the desktop
# entry and the icons; DESTDIR stages it for a package.
install: installable
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# Takes away what `make install` put in place for the same PREFIX and DESTDIR.
uninstall: installable
	scripts/uninstall build "$(PREFIX)" "$(DESTDIR)"

# A Debian package of the installed layout under /usr: build/package/ovatium_VERSION_ARCH.deb.
package:
	@scripts/setup-deps package
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target installable
	cd build && cpack

# The gallery of docs/screens: the main screens from a fixed headless script.
screenshots: game
	scripts/make-screenshots build/game docs/screens

clean:
	rm -rf build build-asan build-fuzz build-wasm build-web build-windows
