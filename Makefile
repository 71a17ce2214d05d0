# SPDX-License-Identifier: MIT
# The front door. `make play` and `make test` work on a fresh Debian machine:
# missing packages are installed when run as root, else the command is printed.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-dejavu-core fonts-comic-neue fonts-league-spartan fonts-bebas-neue \
            xvfb xauth xdotool imagemagick x11-utils matchbox-window-manager \
            librsvg2-bin
# The packaging tools: `make package`, `make build` and the package tests need
# them, playing does not.
PACKAGING_PACKAGES := dpkg-dev debhelper lintian desktop-file-utils appstream groff-base
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build play play-build test test-release test-asan bench screenshots clean fuzz
.PHONY: package package-deps reproducible install
.PHONY: web serve test-web

all: build

deps:
	@sh scripts/ensure-packages.sh $(PACKAGES)

package-deps:
	@sh scripts/ensure-packages.sh $(PACKAGING_PACKAGES)

build: deps package-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Only what playing needs: the two programs and their art, not the tests and
# the benchmarks (`make build` and `make test` build those).
PLAY_TARGETS := skyshot skyshot-sim skyshot_assets
play-build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target $(PLAY_TARGETS)

play: play-build
	./build/bin/skyshot

# The Debian package build/deb/skyshot_<version>_<arch>.deb, built from a
# clean copy of the tree with debian/ (dpkg-buildpackage; no tests or
# benchmarks). Install it with `apt-get install ./build/deb/skyshot_*.deb`.
# MAINTAINER='Name <address>' names who built it.
MAINTAINER ?=
package: deps package-deps
	SKYSHOT_MAINTAINER='$(MAINTAINER)' sh scripts/deb-build.sh build/deb $(JOBS)

# Builds the package twice, in two folders, and checks the .deb files are the
# same byte for byte (about a minute and a half on six cores).
reproducible: deps package-deps
	sh scripts/deb-reproducible.sh build/reproducible $(JOBS)

# Installs the game under PREFIX (bin/, share/skyshot, the desktop entry, icons,
# metadata and man pages); DESTDIR stages it elsewhere as usual.
PREFIX ?= /usr/local
install: play-build
	cmake --install build --prefix $(PREFIX)

test: build
	ctest --preset release -j $(JOBS)
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-web

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	@sh scripts/ensure-packages.sh python3
	./build/bin/skyshot_bench
	./build/bin/skyshot_motion
	python3 bench/replay_tour.py build/bin/skyshot-sim

# Pictures of the main screens for the README, played through skyshot-sim.
screenshots: build
	sh scripts/screenshots.sh build/bin/skyshot-sim docs/screenshots

clean:
	rm -rf build build-debug build-asan build-fuzz build-web-cmake

# Fuzzes for a bounded time (FUZZ_SECONDS, the targets side by side) with
# clang's libFuzzer: every library a target calls is built with the fuzzer's
# coverage and ASan+UBSan, so the fuzzer sees inside the code it fuzzes. The
# targets are listed in fuzz/CMakeLists.txt, their seeds kept in fuzz/corpus.
# Prints each target's executions, edges and findings.
FUZZ_SECONDS ?= 30
fuzz: deps
	@sh scripts/ensure-packages.sh clang-14 libclang-rt-14-dev
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSKYSHOT_FUZZ=ON -DSKYSHOT_DESKTOP=OFF >/dev/null
	cmake --build build-fuzz --target fuzzers -j $(JOBS)
	sh scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The browser build: Debian's Emscripten makes build/web/ (the page, skyshot.js,
# skyshot.wasm, sprites and fonts); Playwright (npm's playwright-core, pinned by
# tests/web/package-lock.json) drives Debian's Chromium through tests/web.
WEB_PACKAGES := emscripten chromium cmake make python3 fonttools python3-brotli \
                fonts-dejavu-core fonts-comic-neue fonts-league-spartan fonts-bebas-neue
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8000
web:
	@sh scripts/ensure-packages.sh $(WEB_PACKAGES)
	$(WEB_ENV) emcmake cmake -S . -B build-web-cmake -DSKYSHOT_DESKTOP=OFF -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DSKYSHOT_WERROR=ON -DSKYSHOT_WEB_OUTPUT=$(CURDIR)/build/web >/dev/null
	$(WEB_ENV) cmake --build build-web-cmake --target skyshot_web_page -j $(JOBS)

serve: web
	@echo "Skyshot: http://localhost:$(WEB_PORT)/ (Ctrl+C stops)"
	cd build/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The browser tests compare the page with the native sim, so both are built.
test-web: web build
	@command -v npm >/dev/null || sh scripts/ensure-packages.sh npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	cd tests/web && npm test
