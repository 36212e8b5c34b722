# Two entry points: `make run` and `make test`. Everything else is a helper.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := $(shell grep -v '^\s*\#' packages.txt | grep -v '^\s*$$')
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache,)
FUZZ_SECONDS ?= 20
# ThreadSanitizer's shadow memory needs a fixed address layout on kernels with wide mmap
# randomisation; setarch -R turns randomisation off for ctest and the programs it starts.
NO_ASLR := $(shell setarch $$(uname -m) -R true 2>/dev/null && echo setarch $$(uname -m) -R)
# Compiler cache hits across checkouts of the tree in other folders.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: run test deps build build-test build-fuzz build-tsan resources clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  SUDO=$$([ "$$(id -u)" = 0 ] || echo sudo); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)
	cmake --build build/release -j $(JOBS)

# The console stays on loopback unless OSTRELLA_INTERFACE names another interface.
run: build
	OSTRELLA_INTERFACE=$${OSTRELLA_INTERFACE:-lo} ./build/release/src/app/ostrella

# Regenerates the fixture library and the example projects from tools/make-resources/*.json.
resources: build
	./build/release/tools/make-resources/make-resources tools/make-resources resources

build-test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTRELLA_SANITIZE=ON -DOSTRELLA_WERROR=ON $(LAUNCHER)
	cmake --build build/test -j $(JOBS)

build-fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTRELLA_FUZZ=ON -DOSTRELLA_WERROR=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DOSTRELLA_FUZZ_SECONDS=$(FUZZ_SECONDS) $(LAUNCHER)
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

# Only the test programs labelled "threaded", under ThreadSanitizer.
build-tsan: deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTRELLA_TSAN=ON -DOSTRELLA_WERROR=ON $(LAUNCHER)
	cmake --build build/tsan -j $(JOBS) --target threaded_tests

test: build-test build-fuzz build-tsan
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 300
	cd build/fuzz && ctest --output-on-failure -j $(JOBS) -L fuzz
	cd build/tsan && TSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/tsan.supp $(NO_ASLR) ctest --output-on-failure -j $(JOBS) --timeout 300 -L threaded

clean:
	rm -rf build
