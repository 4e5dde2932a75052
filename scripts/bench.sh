#!/usr/bin/env bash
# Builds and runs every benchmark (offscreen). Extra arguments go to each
# benchmark program, e.g. --benchmark_filter=Kunden.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
build_dir=${ZELVANO_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
for b in "$build_dir"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
