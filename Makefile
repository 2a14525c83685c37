# The two everyday commands: `make run` plays the game, `make test` builds and runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
OFFLINE ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@OFFLINE=$(OFFLINE) BUILD=$(BUILD) bash tools/run-game.sh $(ARGS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j 8 --timeout 600

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf build
