# Pelmor: `make install` builds and installs the plug-in, `make test` runs every test.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps build install test test-unit test-asan test-tsan bench windows clean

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

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan build-win64

# Redraws the editor images in plugin/resources (python3-cairo, fonts-roboto-unhinted).
.PHONY: artwork
artwork: deps
	/usr/bin/python3 tools/artwork/make_artwork.py
