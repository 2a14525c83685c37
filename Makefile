# The two everyday commands: `make run` plays the game, `make test` builds and runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
OFFLINE ?=
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench install uninstall clean web run-web test-web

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

# The browser build (build/web): the desktop build first (its tools draw the icons and bake the art,
# its server serves the page), then the libraries for WebAssembly (once), then the page.
# Debian's emscripten runs its JavaScript tools on this Node, which finds Debian's Node modules (acorn…)
# only through NODE_PATH; a fresh shell (CI's) has none.
web run-web test-web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web:
	@bash tools/install-deps.sh && bash tools/install-deps.sh web
	@$(MAKE) --no-print-directory build
	@prefix=$$(bash tools/web-deps.sh) && \
	  cmake --preset web -DMEW_WEB_PREFIX="$$prefix" -DMEW_HOST_TOOLS="$(CURDIR)/build/default" >/dev/null && \
	  cmake --build --preset web

# Serves build/web with the local server on 127.0.0.1 and prints the page's address.
run-web: web
	@bash tools/run-web.sh

# Plays the page in Chromium at phone sizes (tests/web).
test-web: web
	@/usr/bin/python3 tests/web/run_web_tests.py

clean:
	@rm -rf build
