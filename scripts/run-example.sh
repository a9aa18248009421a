#!/usr/bin/env bash
# Sets up the machine, builds the library and runs the example program, which writes its
# pictures and the drawing gallery into build/vkozrl-demo-output/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vkozrl_demo
./build/default/examples/vkozrl_demo build/vkozrl-demo-output
