# The two commands of README.md, and the fuzzing run.
BUILD ?= build
CMAKE_FLAGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build test demo fuzz bench clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel

test: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300

demo: build
	scripts/demo.sh $(BUILD)

fuzz:
	@scripts/install-deps.sh --fuzz
	scripts/fuzz.sh

clean:
	rm -rf $(BUILD) build-fuzz
