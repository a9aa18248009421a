#!/usr/bin/env bash
# Builds the release build, runs the benchmarks (medians of interleaved repetitions) and
# prints two tables: each comparison of our code with its peer, and how costs grow with the
# input. Extra arguments go to the benchmark program, for example --benchmark_filter=Json.
#   scripts/bench.sh [benchmark arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vkozrl_bench
results=build/default/bench/results.json
build/default/bench/vkozrl_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json "$@" >/dev/null
python3 scripts/bench_table.py "$results"
