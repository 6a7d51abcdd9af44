#!/usr/bin/env bash
# Builds SDL2, Bullet and FreeType for the web once, from Debian's own source packages, into
# PROWL_WEB_CACHE (default ~/.cache/prowl-web). The deb-src lines live in a private APT
# configuration inside that folder, so the system's sources stay as they are.
# Prints the install prefix on its last line.
set -euo pipefail
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
CACHE="${PROWL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/prowl-web}"
PREFIX="$CACHE/prefix"
mkdir -p "$CACHE"

if [ -f "$PREFIX/.sdl2-done" ] && [ -f "$PREFIX/.bullet-done" ] && [ -f "$PREFIX/.freetype-done" ]; then
  echo "$PREFIX"
  exit 0
fi

APT="$CACHE/apt"
mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/src"
# The system's Debian sources, as deb-src only.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -qi 'debian' "$f" || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$APT/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$APT/sources.list.d/from-sources-list.list" || true
fi
APTOPTS=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$APT/sources.list.d"
         -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Debug::NoLocking=1")
echo "prowl-web: reading Debian's source lists (private APT configuration in $APT)" >&2
apt-get "${APTOPTS[@]}" -q update >&2

JOBS="$(nproc)"
fetch() {  # fetch PACKAGE -> prints the unpacked folder
  local pkg="$1"
  (cd "$APT/src" && apt-get "${APTOPTS[@]}" -q source "$pkg" >&2)
  find "$APT/src" -maxdepth 1 -mindepth 1 -type d -name "${2}-*" | sort | tail -1
}

if [ ! -f "$PREFIX/.sdl2-done" ]; then
  src="$(fetch libsdl2 libsdl2)"
  echo "prowl-web: building SDL2 for the web from $src" >&2
  emcmake cmake -S "$src" -B "$CACHE/build-sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >&2
  cmake --build "$CACHE/build-sdl2" -j "$JOBS" >&2
  cmake --install "$CACHE/build-sdl2" >&2
  touch "$PREFIX/.sdl2-done"
fi

if [ ! -f "$PREFIX/.bullet-done" ]; then
  src="$(fetch bullet bullet)"
  echo "prowl-web: building Bullet for the web from $src" >&2
  emcmake cmake -S "$src" -B "$CACHE/build-bullet" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >&2
  cmake --build "$CACHE/build-bullet" -j "$JOBS" >&2
  cmake --install "$CACHE/build-bullet" >&2
  touch "$PREFIX/.bullet-done"
fi
if [ ! -f "$PREFIX/.freetype-done" ]; then
  src="$(fetch freetype freetype)"
  echo "prowl-web: building FreeType for the web from $src" >&2
  # The game reads TrueType/OpenType files only: no compressed or colour-bitmap fonts.
  emcmake cmake -S "$src" -B "$CACHE/build-freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE >&2
  cmake --build "$CACHE/build-freetype" -j "$JOBS" >&2
  cmake --install "$CACHE/build-freetype" >&2
  touch "$PREFIX/.freetype-done"
fi
echo "$PREFIX"
