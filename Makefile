# Pelmor: `make install` builds and installs the plug-in, `make test` runs every test.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps build install test test-unit test-asan test-tsan bench windows test-windows clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

install: build
	mkdir -p $(HOME)/.vst3
	rm -rf $(HOME)/.vst3/Pelmor.vst3
	cp -r $(BUILD)/Pelmor.vst3 $(HOME)/.vst3/
	@echo "Installed $(HOME)/.vst3/Pelmor.vst3"

# The plain build runs every test; the sanitizer builds run the tests labelled for them.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) --timeout 600
	$(MAKE) test-asan test-tsan
	$(MAKE) test-windows

test-asan: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DPELMOR_SANITIZE=address,undefined -DPELMOR_BUILD_BENCH=OFF
	cmake --build $(BUILD)-asan -j$(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j$(JOBS) -L asan --timeout 600 --no-tests=error

test-tsan: deps
	cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=Debug -DPELMOR_SANITIZE=thread -DPELMOR_BUILD_BENCH=OFF
	cmake --build $(BUILD)-tsan -j$(JOBS)
	ctest --test-dir $(BUILD)-tsan --output-on-failure -j$(JOBS) -L tsan --timeout 600 --no-tests=error

bench: build
	@for b in $(BUILD)/bench/*/*_bench; do echo "== $$b"; $$b; done

# Windows x64 modules, cross-built with MinGW-w64 into $(WIN_BUILD); their tests run under
# Wine (tests/wine/wine-run.sh), in one temporary Wine prefix per test run. The Linux build
# is needed too: the cross-platform checks compare the two builds' outputs.
WIN_BUILD ?= build-win64
WIN_TEST_GROUPS ?= filters;support;core;vst3unit;vst3host;aaxhost;wine

windows: deps
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTest_DIR=$(CURDIR)/cmake/mingw-gtest \
	  -DPELMOR_BUILD_BENCH=OFF "-DPELMOR_TEST_GROUPS=$(WIN_TEST_GROUPS)" \
	  -DPELMOR_LINUX_BUILD_DIR=$(abspath $(BUILD))
	cmake --build $(WIN_BUILD) -j$(JOBS)

test-windows: build windows
	tests/wine/wine-run.sh $(WIN_BUILD) --create
	status=0; ctest --test-dir $(WIN_BUILD) --output-on-failure -j$(JOBS) --timeout 900 || status=$$?; \
	  tests/wine/wine-run.sh $(WIN_BUILD) --remove; exit $$status

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(WIN_BUILD)

# Redraws the editor images in plugin/resources (python3-cairo, fonts-roboto-unhinted).
.PHONY: artwork
artwork: deps
	/usr/bin/python3 tools/artwork/make_artwork.py
