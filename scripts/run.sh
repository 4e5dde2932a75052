#!/usr/bin/env bash
# Installs, builds, creates the demo database on first use (or brings an
# older one to the current schema) and starts Zelvano.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
home="$root/build"
if [ ! -f "$home/ZELVANOBASE.db" ]; then
  "$root/build/zelvano" --home "$home" --init-db --demo
else
  # A demo database made by an older build follows the program's schema
  # (a backup first; nothing happens when it is current).
  "$root/build/zelvano" --home "$home" --upgrade-db
fi
exec "$root/build/zelvano" --home "$home" "$@"
