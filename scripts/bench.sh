#!/usr/bin/env bash
# Builds the release build, runs the benchmarks (medians of interleaved repetitions) and
# prints two tables: each comparison of our code with its peer, and how costs grow with the
# input. Extra arguments go to the benchmark program, for example --benchmark_filter=Json.
# The 64-bit Windows build's benchmark (bench/windows/) runs too, under wine in a prefix of its
# own, against the wine tests' connection server.
#   scripts/bench.sh [benchmark arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vkozrl_bench
results=build/default/bench/results.json
build/default/bench/vkozrl_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json "$@" >/dev/null
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target internet_bench connection_server_host
wine_results=$PWD/build/windows-x64/bench/windows/results.json
export WINEPREFIX=$PWD/build/windows-x64/bench/windows/wineprefix WINEDEBUG=-all \
  VKOZRL_WINE=/usr/lib/wine/wine64 WINELOADER=/usr/lib/wine/wine64 WINEDLLOVERRIDES="mscoree,mshtml="
wine_checks=tests/windows/wine_checks.py
python3 $wine_checks create-prefix
trap 'python3 $wine_checks remove-prefix' EXIT
python3 $wine_checks serve build/windows-x64/tests/windows/connection_server \
  build/windows-x64/bench/windows/internet_bench.exe "Z:$wine_results" >/dev/null
python3 scripts/bench_table.py "$results" "$wine_results"
