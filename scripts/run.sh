#!/usr/bin/env bash
# Installs, builds, creates the demo database on first use and starts Zelvano.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
home="$root/build"
if [ ! -f "$home/ZELVANOBASE.db" ]; then
  "$root/build/zelvano" --home "$home" --init-db --demo
fi
exec "$root/build/zelvano" --home "$home" "$@"
