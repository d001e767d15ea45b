#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test; then runs them again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and runs each benchmark once.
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
for b in "$here"/build-ci/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.05
done
echo "all test runs passed"
