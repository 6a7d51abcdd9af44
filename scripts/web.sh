#!/usr/bin/env bash
# Builds Prowl for the web (WebAssembly + WebGL2) and serves it.
#   ./scripts/web.sh                  build, then serve on http://127.0.0.1:8080/
#   ./scripts/web.sh --host 0.0.0.0   serve to phones on the same network too
#   ./scripts/web.sh --port N | --build-only
# Installs what it needs with apt-get (Emscripten, Debian's source tools), builds SDL2
# and Bullet for the web once into a cache folder (scripts/web_deps.sh), then the game
# into build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."

HOST=127.0.0.1
PORT=8080
SERVE=1
while (($#)); do
  case "$1" in
    --host) HOST="${2:?--host needs an address}"; shift 2 ;;
    --port) PORT="${2:?--port needs a number}"; shift 2 ;;
    --build-only) SERVE=0; shift ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$PORT" =~ ^[0-9]+$ ]] || ((PORT < 1 || PORT > 65535)); then
  echo "web.sh: --port needs a number from 1 to 65535" >&2
  exit 2
fi

PACKAGES=(emscripten dpkg-dev cmake ninja-build python3 libglm-dev libstb-dev nlohmann-json3-dev fonts-dejavu-core brotli)
source scripts/packages.sh
install_missing prowl-web "${PACKAGES[@]}"
# Debian's Emscripten runs its tools on Debian's own node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

PREFIX="$(./scripts/web_deps.sh | tail -1)"
BUILD_DIR="${WEB_BUILD_DIR:-build-web}"
emcmake cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROWL_WEB_PREFIX="$PREFIX" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target prowl
# Hashed names, icons, manifest, service worker and compressed copies: the folder served.
OUT="$BUILD_DIR/site"
python3 scripts/web_pack.py "$BUILD_DIR/src/app" "$OUT"
ls -l "$BUILD_DIR"/src/app/prowl.wasm "$BUILD_DIR"/src/app/prowl.data | awk '{printf "prowl-web: %s %d bytes\n", $NF, $5}'
((SERVE)) || exit 0

if [ "$HOST" != 127.0.0.1 ] && [ "$HOST" != localhost ]; then
  echo "prowl-web: serving on $HOST:$PORT: anyone who can reach this machine on that port can load the"
  echo "           game's files ($OUT, nothing else; the server takes no uploads). Stop it with Ctrl-C."
  if [ "$HOST" = 0.0.0.0 ]; then
    for ip in $(hostname -I 2>/dev/null); do echo "prowl-web: on a phone: http://$ip:$PORT/"; done
  fi
fi
echo "prowl-web: open http://127.0.0.1:$PORT/ (Ctrl-C stops)"
exec python3 scripts/web_serve.py "$OUT" --host "$HOST" --port "$PORT"
