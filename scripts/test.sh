#!/usr/bin/env bash
# Sets up the machine, builds and runs the whole test suite.
#   scripts/test.sh          release build with debug info
#   scripts/test.sh asan     AddressSanitizer + UndefinedBehaviorSanitizer build
# Run one label alone afterwards with: ctest --preset default -L unit   (or oracle)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
