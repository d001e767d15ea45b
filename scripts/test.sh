#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test; then runs them again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes each libFuzzer target
# briefly, runs each benchmark once, and builds the game for the browser and plays it there
# (scripts/web.sh, web/test.mjs).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
"$here/scripts/build.sh" "$here/build-ci" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLASTLAB_WERROR=ON
(cd "$here/build-ci" && ctest --output-on-failure -j "$jobs")
"$here/scripts/build.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DBLASTLAB_WERROR=ON \
  -DBLASTLAB_SANITIZE=ON -DBLASTLAB_BENCH=OFF
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
# The fuzz targets: their crash fixtures, then a short run of each (about a minute in all).
FUZZ_SECONDS="${FUZZ_SECONDS:-15}" "$here/scripts/fuzz.sh" "$here/build-fuzz"
for b in "$here"/build-ci/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.05
done
# The browser build, and the game played in headless Chromium against it.
WEB_BUILD_ONLY=1 WEB_BUILD_DIR="$here/build-web" "$here/scripts/web.sh"
node "$here/web/test.mjs" "$here/build-web/game/site"
echo "all test runs passed"
