#!/usr/bin/env bash
# Sets up the machine, then builds and runs the whole test suite: first the release build
# with debug info, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/test.sh            both builds
#   scripts/test.sh default    the release build only
#   scripts/test.sh asan       the sanitizer build only
# Run one label alone afterwards with: ctest --preset default -L unit   (or oracle)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("${@:-default}")
[ $# -gt 0 ] || presets=(default asan)
bash scripts/setup.sh
for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
