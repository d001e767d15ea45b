#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address, undefined and float-cast checks), runs the
# crash fixtures of tests/fuzz/crashes once, then fuzzes each target for FUZZ_SECONDS (15 by
# default) from seed corpora made of the game's own content. Any crash fails the run; its
# input is left in build-fuzz/crashes to become a new fixture.
#   scripts/fuzz.sh [build-dir]        FUZZ_SECONDS=900 scripts/fuzz.sh   (a long run)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build-fuzz}"
seconds="${FUZZ_SECONDS:-15}"
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"
# -O1 with line tables only: quick to build, and still finds what the checks look for.
CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DBLASTLAB_FUZZ=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_Content fuzz_Tables fuzz_Replay fuzz_Store

# Seeds: scenes, templates and levels; the tables; the recorded replays; a real store file.
corpus="$dir/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"/{Content,Tables,Replay,Store} "$dir/crashes"
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1))
  # The first byte chooses: even for a scene, odd for a template.
  case "$f" in
    */scenes/*) { printf '0'; cat "$f"; } >"$corpus/Content/scene-$n" ;;
    *) { printf '1'; cat "$f"; } >"$corpus/Content/template-$n" ;;
  esac
done < <(find "$here/content" -name '*.json' -not -path '*/tables/*' -print0)
cp "$here"/content/tables/*.json "$corpus/Tables/"
cp "$here"/tests/data/replays/*.txt "$corpus/Replay/"
game="${BLASTLAB_BIN:-$here/build-ci/blastlab}"
[ -x "$game" ] || game="$here/build/blastlab"
seedstore="$(mktemp -d)"
printf '0.5 down 0 0\n1.0 up 0 0\n' >"$seedstore/tap.txt"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null \
  "$game" --headless --scene Sandbox1 --input "$seedstore/tap.txt" --data-dir "$seedstore" \
  >/dev/null 2>&1 || true
[ -f "$seedstore/progress.db" ] && cp "$seedstore/progress.db" "$corpus/Store/progress.db"
rm -rf "$seedstore"

status=0
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in Content Tables Replay Store; do
  fixtures="$here/tests/fuzz/crashes/$target"
  if [ -d "$fixtures" ] && [ -n "$(ls -A "$fixtures")" ]; then
    "$dir/tests/fuzz/fuzz_$target" "$fixtures"/* >"$dir/fixtures-$target.log" 2>&1 || {
      echo "fuzz_$target: a crash fixture fails again (see $dir/fixtures-$target.log)"
      status=1
    }
  fi
  echo "fuzz_$target: $seconds s"
  "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1 "$corpus/$target" \
    >"$dir/fuzz-$target.log" 2>&1 || {
    echo "fuzz_$target found a crash:"
    tail -40 "$dir/fuzz-$target.log"
    status=1
  }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$dir/fuzz-$target.log" | sed "s/^/  /" || true
done
exit $status
