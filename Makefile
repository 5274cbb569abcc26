# The two commands of README.md, the Windows launcher and its tests, the Debian package, and the
# fuzzing run.
BUILD ?= build
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
WINDOWS64_BUILD ?= build-windows64
CMAKE_FLAGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build portable-aarch64 test test-sanitize demo fuzz bench clean windows test-windows bench-windows windows-package test-windows-package package test-package manuals screenshot format

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel

# The portable launcher for 64-bit ARM Linux, cross-built in $(BUILD)/aarch64 with the x86_64
# one's recipe, from Debian's arm64 packages unpacked once into $(BUILD)/arm64-sysroot (the
# machine's own packages stay as they are). The tests run it under qemu-aarch64-static.
portable-aarch64: deps $(BUILD)/CMakeCache.txt
	scripts/build-portable-aarch64.sh $(BUILD) $(CMAKE_FLAGS) >/dev/null

# The tests side by side, one per core: each window test runs on an X server of its own, and
# the long fault injection is cut into pieces.
test: build portable-aarch64
	@echo "--- make test: $$(ctest --test-dir $(BUILD) -N | sed -n 's/^Total Tests: //p') tests, $(shell nproc) side by side" \
	  "(one per core); each prints its result as it ends, the longest take up to a minute on an idle machine"
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300 --parallel $(shell nproc)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize.
test-sanitize: deps
	PARALLEL=$(or $(PARALLEL),$(shell nproc)) scripts/test-sanitize.sh build-sanitize

# Only the programs the demo runs: the launcher, the portable launcher that goes on the medium,
# autorun-disc (with its preview program) and the picture generator; no tests, no benchmarks.
DEMO_TARGETS := autorun-launcher autorun-launcher-portable autorun-disc autorun-artwork

demo: deps $(BUILD)/CMakeCache.txt
	@echo "--- building $(DEMO_TARGETS) in $(BUILD) (make test builds the rest)"
	cmake --build $(BUILD) --parallel --target $(DEMO_TARGETS)
	scripts/demo.sh $(BUILD)

# autorun.exe, cross-compiled with mingw-w64, and beside it autorun-disc.exe, the authoring tool
# for Windows (a 64-bit program, built in $(WINDOWS64_BUILD), where the 64-bit Wine tests run it
# too, and copied here). The dialog picture and the icon are drawn by the
# Linux build's picture generator, and the tests make media with its autorun-disc and portable
# launcher, so those are built first.
windows: deps $(BUILD)/CMakeCache.txt
	@scripts/install-deps.sh --windows
	cmake --build $(BUILD) --parallel --target autorun-artwork autorun-disc autorun-launcher-portable
	cmake -S . -B $(WINDOWS_BUILD) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DAUTORUN_HOST_BUILD=$(abspath $(BUILD))
	cmake --build $(WINDOWS_BUILD) --parallel --target autorun
	@ls -l $(WINDOWS_BUILD)/autorun.exe
	cmake -S . -B $(WINDOWS64_BUILD) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64.cmake) \
	  -DAUTORUN_WINDOWS_PROCESSOR=x86_64 -DCMAKE_BUILD_TYPE=Release -DAUTORUN_HOST_BUILD=$(abspath $(BUILD)) \
	  -DAUTORUN_SHIPPED_EXECUTABLE=$(abspath $(WINDOWS_BUILD))/autorun.exe
	cmake --build $(WINDOWS64_BUILD) --parallel --target autorun-disc
	cp $(WINDOWS64_BUILD)/autorun-disc.exe $(WINDOWS64_BUILD)/autorun-disc-preview.exe $(WINDOWS_BUILD)/
	@ls -l $(WINDOWS_BUILD)/autorun-disc.exe $(WINDOWS_BUILD)/autorun-disc-preview.exe

# The Windows tests under Wine, in a private prefix on an Xvfb display of their own. Where the
# machine runs no 32-bit program (or AUTORUN_WINE_64BIT=1), they run on the same sources built
# as a 64-bit program in $(WINDOWS64_BUILD); the file checks still read the 32-bit autorun.exe.
test-windows: windows
	tests/windows/wine-tests.sh $(WINDOWS_BUILD) $(WINDOWS64_BUILD) $(BUILD)

# The Windows start-up benchmark under Wine: autorun.exe against a minimal Win32 window (on the
# same build as the tests).
bench-windows: windows
	tests/windows/wine-tests.sh --bench $(WINDOWS_BUILD) $(WINDOWS64_BUILD) $(BUILD)

# The Windows download: $(BUILD)/autorun-disc-VERSION-windows.zip with autorun-disc.exe (and
# autorun-disc-preview.exe, the launcher's window for its preview), autorun.exe, both portable Linux launchers beside them (where autorun-disc.exe looks for the
# launchers it puts on media), the manual pages as text, README.txt and the licences.
windows-package: windows portable-aarch64
	scripts/build-windows-zip.sh $(WINDOWS_BUILD) $(WINDOWS64_BUILD) $(BUILD)

# The download unpacked and used under Wine: its files, and media made by the autorun-disc.exe
# it holds, whose menus start under Wine and on Linux.
test-windows-package: windows-package
	tests/windows/package/run-all.sh $(WINDOWS_BUILD) $(WINDOWS64_BUILD) $(BUILD)

# The Debian package of autorun-disc, in $(PACKAGE_BUILD) (a release build of its own), with
# both portable launchers (the arm64 sysroot of $(BUILD) shared), and autorun.exe when
# $(WINDOWS_BUILD) holds one.
package:
	@scripts/install-deps.sh --package
	AUTORUN_ARM64_SYSROOT=$(abspath $(BUILD))/arm64-sysroot scripts/build-deb.sh $(PACKAGE_BUILD) $(WINDOWS_BUILD)

# The package inspected, checked by lintian, installed, used and removed again (as root).
test-package: package build
	tests/package/installed_package.sh $(wildcard $(PACKAGE_BUILD)/autorun-disc_*.deb) $(BUILD)

# README's picture: the demo medium's menu as autorun-disc preview draws it (in English).
screenshot: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel --target $(DEMO_TARGETS)
	scripts/stage-demo-project.sh $(BUILD) $(BUILD)/demo-project
	rm -rf $(BUILD)/demo-preview
	$(BUILD)/autorun-disc preview --lang en --page 1 --out $(BUILD)/demo-preview $(BUILD)/demo-project
	cp $(BUILD)/demo-preview/en-page1.png doc/demo-menu.png

# The C++ sources in the style of .clang-format (the test `format` checks it).
format: deps
	scripts/format.sh

# The Markdown renderings of the manual pages in doc/ (a unit test fails while one is stale).
manuals:
	scripts/manual-to-markdown.sh doc/autorun-disc.1 > doc/autorun-disc.1.md
	scripts/manual-to-markdown.sh doc/autorun-medium.5 > doc/autorun-medium.5.md

fuzz:
	@scripts/install-deps.sh --fuzz
	scripts/fuzz.sh

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(WINDOWS64_BUILD) $(PACKAGE_BUILD) build-fuzz build-sanitize
