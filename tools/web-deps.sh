#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, SDL2_ttf, FreeType, SDL2_image, SDL2_mixer, Box2D,
# SQLite) for WebAssembly, from Debian's own source packages at the versions this machine's -dev packages
# have. Debian ships none of them for WebAssembly, and emscripten's "ports" download from elsewhere.
#
# The sources come through `apt-get source` (which checks the archive's signatures) with a deb-src entry
# derived from the machine's apt sources, in a private apt state folder: the system's apt configuration
# is not touched. The built libraries land in a cache folder outside the tree, keyed by the versions and
# this script, so a second build reuses them; nothing of their sources enters the repo.
#
# Prints the prefix (include/, lib/, lib/cmake/) on stdout; everything else goes to stderr.
#   MEWSTACK_WEB_CACHE   the cache's root (default ${XDG_CACHE_HOME:-~/.cache}/mewstack-web)
set -euo pipefail

say() { echo "web-deps: $*" >&2; }
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"

# binary package whose source we build → the source package and its version
libs=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev libsqlite3-dev)
declare -A src ver
for p in "${libs[@]}"; do
  line="$(dpkg-query -W -f='${source:Package} ${source:Version}' "$p" 2>/dev/null || true)"
  if [ -z "$line" ]; then
    line="$(apt-cache show --no-all-versions "$p" 2>/dev/null |
      awk -F': ' '/^Source:/{s=$2} /^Version:/{v=$2} /^Package:/{n=$2} END{split(s,a," "); if(s=="")a[1]=n; if(a[2]!="")v=a[2]; gsub(/[()]/,"",v); print a[1], v}')"
  fi
  [ -n "$line" ] || { say "cannot tell the version of $p (is it known to apt?)"; exit 1; }
  src[$p]="${line% *}"
  ver[$p]="${line#* }"
done

emcc_version="$(emcc --version 2>/dev/null | head -1)"
key="$( { for p in "${libs[@]}"; do echo "${src[$p]}=${ver[$p]}"; done; echo "$emcc_version"; cat "$0"; } |
  sha256sum | cut -c1-16)"
root="${MEWSTACK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mewstack-web}"
prefix="$root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building the web libraries into $prefix (once per set of versions)"
rm -rf "$prefix"
work="$prefix/work"
mkdir -p "$work" "$prefix/include" "$prefix/lib"

# --- the private apt state: deb-src twins of the machine's enabled sources ----------------------------
apt="$work/apt"
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/parts"
: >"$apt/sources.list"
shopt -s nullglob
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  # deb822 stanzas: keep those that list binary packages, as source stanzas
  awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
         gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >"$apt/parts/$(basename "$f")"
done
shopt -u nullglob
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache::Archives=$apt/archives" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
say "reading the source indexes"
apt-get "${aptopts[@]}" -q update >&2 || say "some source index could not be read (the others are used)"

mkdir -p "$work/src"
fetch() { # source package, version → the unpacked folder (Debian's patches applied)
  (cd "$work/src" && apt-get "${aptopts[@]}" -q source "$1=$2" >&2)
  local upstream="${2#*:}"
  upstream="${upstream%-*}"
  upstream="${upstream%+dfsg*}"
  local d
  d="$(find "$work/src" -maxdepth 1 -type d -name "$1-${upstream}*" | head -1)"
  [ -n "$d" ] || { say "no folder for $1 $2 after apt-get source"; exit 1; }
  echo "$d"
}

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cm() { # source folder, build folder, extra cmake options…
  local s="$1" b="$2"
  shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS="-O2 -fexceptions" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" \
    -Wno-dev "$@" >&2
  cmake --build "$b" -j "$jobs" >&2
  cmake --install "$b" >&2
}

s="$(fetch "${src[libsdl2-dev]}" "${ver[libsdl2-dev]}")"
say "SDL2"
cm "$s" "$work/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

s="$(fetch "${src[libfreetype-dev]}" "${ver[libfreetype-dev]}")"
say "FreeType"
cm "$s" "$work/b-freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

s="$(fetch "${src[libsdl2-ttf-dev]}" "${ver[libsdl2-ttf-dev]}")"
say "SDL2_ttf"
cm "$s" "$work/b-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"

s="$(fetch "${src[libsdl2-image-dev]}" "${ver[libsdl2-image-dev]}")"
say "SDL2_image"
cm "$s" "$work/b-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

s="$(fetch "${src[libsdl2-mixer-dev]}" "${ver[libsdl2-mixer-dev]}")"
say "SDL2_mixer"
cm "$s" "$work/b-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

s="$(fetch "${src[libbox2d-dev]}" "${ver[libbox2d-dev]}")"
say "Box2D"
cm "$s" "$work/b-box2d" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF

s="$(fetch "${src[libsqlite3-dev]}" "${ver[libsqlite3-dev]}")"
say "SQLite"
# The amalgamation is generated natively (it needs tclsh), then compiled for the page: one thread,
# no extension loading.
mkdir -p "$work/b-sqlite"
(cd "$work/b-sqlite" && "$s/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h >&2)
emcc -O2 -fexceptions -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$work/b-sqlite/sqlite3.c" -o "$work/b-sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/b-sqlite/sqlite3.o"
cp "$work/b-sqlite/sqlite3.h" "$s/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$work/b-sqlite/sqlite3.h" "$prefix/include/"

{ for p in "${libs[@]}"; do echo "${src[$p]} ${ver[$p]}"; done; } >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
say "done"
echo "$prefix"
