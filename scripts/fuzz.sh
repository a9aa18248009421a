#!/usr/bin/env bash
# Builds the fuzz targets (sanitizer build with Clang) and runs each of them at length,
# all at once, keeping what they find in build/asan/fuzz/<target>/corpus for the next run.
#   scripts/fuzz.sh [seconds] [target...]     default: 600 seconds, every target
# A failing input is left in build/asan/fuzz/<target>/ (crash-*, timeout-*, oom-*); turn it
# into a unit test with the reduced input before mending the parser.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
bash scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" _fuzz.cpp)"); done
fi
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
status=0
for topic in "${targets[@]}"; do
  cmake -DFUZZER="build/asan/fuzz/${topic}_fuzz" -DSECONDS="$seconds" -DSEEDS="fuzz/corpus/$topic" \
        -DWORK="build/asan/fuzz/$topic" -P fuzz/RunFuzzer.cmake >"build/asan/fuzz/$topic.log" 2>&1 &
done
for job in $(jobs -p); do wait "$job" || status=1; done
for topic in "${targets[@]}"; do
  echo "$topic: $(grep -E '^Done [0-9]+ runs' "build/asan/fuzz/$topic.log" || echo 'FAILED, see build/asan/fuzz/'"$topic.log")"
done
exit $status
