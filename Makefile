# The two everyday commands: `make run` plays the game, `make test` builds and runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
OFFLINE ?=
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench install uninstall clean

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

# Installs the game under PREFIX (DESTDIR, when set, is put in front of every path, for packaging).
# The installed programs are stripped: no debug information, so no path of this tree, goes with them.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Removes what the last `make install` of this build put in place (its install_manifest.txt; give the
# same DESTDIR).
uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST="$(CURDIR)/$(BUILD)/install_manifest.txt" -P packaging/Uninstall.cmake

clean:
	@rm -rf build
