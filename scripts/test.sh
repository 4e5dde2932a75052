#!/usr/bin/env bash
# Installs, builds and runs every test: on SQLite and on a private
# PostgreSQL server that is started here and stopped at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
# shellcheck source=pg-test-server.sh
source "$root/scripts/pg-test-server.sh"
trap pg_test_stop EXIT
build_dir=${ZELVANO_BUILD_DIR:-$root/build}
pg_test_start "$build_dir"
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" "$@"
