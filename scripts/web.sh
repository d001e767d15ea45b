#!/usr/bin/env bash
# Sets up, builds the game for the browser and serves it on http://127.0.0.1:8000/ (the
# port is WEB_PORT). With WEB_BUILD_ONLY=1 it builds and exits. The build is in
# build-web/ (WEB_BUILD_DIR): the libraries compiled from Debian's sources are kept there,
# so only the first build compiles them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${WEB_BUILD_DIR:-$here/build-web}"
"$here/scripts/setup.sh"
"$here/scripts/web-setup.sh"
# Debian's emscripten runs its JavaScript passes with node-acorn from Debian's module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
"$here/scripts/web-deps.sh" "$dir/deps"
emcmake cmake -S "$here" -B "$dir/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLASTLAB_WERROR=ON \
  -DBLASTLAB_WEB_PREFIX="$dir/deps/prefix" >/dev/null
cmake --build "$dir/game" -j "$(nproc)"
echo "web build: $dir/game/site"
[ "${WEB_BUILD_ONLY:-0}" = 1 ] && exit 0
exec python3 "$here/web/serve.py" "$dir/game/site" "${WEB_PORT:-8000}"
