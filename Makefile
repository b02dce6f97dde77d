# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-asan bench fuzz clean

deps:
	@scripts/setup-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build
	cd build/game && ./ovatium $(ARGS)

# The sanitizer build runs first; the plain build's summary is the last thing printed.
test: build build-asan
	ctest --preset asan
	ctest --preset default

bench: build
	scripts/run-benchmarks

fuzz: deps
	scripts/run-fuzzers $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
