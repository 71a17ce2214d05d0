# The front door. `make play` and `make test` work on a fresh Debian machine:
# missing packages are installed when run as root, else the command is printed.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-dejavu-core fonts-comic-neue fonts-league-spartan fonts-bebas-neue \
            xvfb xauth
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build play test test-release test-asan bench clean

all: build

deps:
	@sh scripts/ensure-packages.sh $(PACKAGES)

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: build
	./build/bin/skyshot

test: build
	ctest --preset release -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/bin/skyshot_bench

clean:
	rm -rf build build-debug build-asan
