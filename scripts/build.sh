#!/usr/bin/env bash
# Installs what is missing and builds everything into build/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build_dir=${ZELVANO_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build_dir" -j "$(nproc)"; then
  # A build folder from before new Q_OBJECT headers arrived may keep a stale
  # moc list; its generated files are cheap to make again.
  echo "Erneuter Versuch mit frisch erzeugten moc-Dateien ..." >&2
  find "$build_dir" -name ParseCache.txt -delete
  find "$build_dir" -type d -name '*_autogen' -prune -exec rm -rf {} +
  cmake --build "$build_dir" -j "$(nproc)"
fi
