#!/usr/bin/env bash
# Sets up the machine, then builds and runs the whole test suite: first the release build
# with debug info, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the thread tests under ThreadSanitizer (a small build of the layers they need), then
# the Windows programs cross-built with mingw-w64 (32-bit, checked with objdump; 64-bit,
# run under wine).
#   scripts/test.sh            all four
#   scripts/test.sh default    the release build only
#   scripts/test.sh asan       the sanitizer build only
#   scripts/test.sh tsan       the thread sanitizer build only
#   scripts/test.sh windows    the Windows builds only (presets windows-x86 and windows-x64)
# Run one label alone afterwards with: ctest --preset default -L unit   (or oracle, or
# ctest --preset windows-x64 -L wine)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("${@:-default}")
[ $# -gt 0 ] || presets=(default asan tsan windows)
bash scripts/setup.sh
for preset in "${presets[@]}"; do
  if [ "$preset" = windows ]; then
    for arch in x86 x64; do
      echo "== windows-$arch build"
      cmake --preset "windows-$arch" >/dev/null
      cmake --build --preset "windows-$arch"
      ctest --preset "windows-$arch" -j "$(nproc)"
    done
    continue
  fi
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
