# Every target installs what it needs first (scripts/bootstrap is quick when
# nothing is missing).
BUILD := build/host
APP := $(BUILD)/host/lumora-writer
# The core for Windows, its tests (run under Wine) and its installer; the
# libraries it needs are cross-built once into $(WINDOWS)/libs.
WINDOWS := build/windows
JOBS ?= $(shell nproc)

.PHONY: run test bench package fuzz deps ui host build clean windows windows-test windows-installer

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No desktop display found; starting the app on a private Xvfb display."; \
	  scripts/with-display $(APP); \
	else $(APP); fi

test: build
	scripts/with-display sh -c "cd $(BUILD) && ctest --output-on-failure -j$(JOBS)"
	npm test
	npm run check:imports
	node --test tools/centre-sim/
	scripts/with-display npm run test:e2e
	$(MAKE) package
	scripts/with-display packaging/test-install
	$(MAKE) windows-test

windows: deps
	scripts/windows-libraries $(WINDOWS)/libs
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DLUMORA_WINDOWS_PREFIX=$(CURDIR)/$(WINDOWS)/libs -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(WINDOWS) -j$(JOBS)

windows-test: windows-installer
	cd $(WINDOWS) && ctest --output-on-failure -j$(JOBS)
	packaging/windows/test-install $(WINDOWS)

windows-installer: windows
	cmake --build $(WINDOWS) --target installer

bench: build
	bench/run

# Each fuzzer runs FUZZ_SECONDS (default 60) after replaying fuzz/regressions.
FUZZ_SECONDS ?= 60
fuzz: ui
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DLUMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build/fuzz --target fuzzers -j$(JOBS)
	fuzz/run build/fuzz $(FUZZ_SECONDS)

package: build
	cd $(BUILD) && cpack -G DEB

deps:
	scripts/bootstrap

ui: deps
	npm run build

host: ui
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

build: host

clean:
	rm -rf build
