#!/usr/bin/env bash
# Installs, builds and runs every test: on SQLite and on a private
# PostgreSQL server that is started here and stopped at the end, with a
# CUPS PDF printer for the printing test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
# shellcheck source=pg-test-server.sh
source "$root/scripts/pg-test-server.sh"
# shellcheck source=cups-test-printer.sh
source "$root/scripts/cups-test-printer.sh"
trap 'pg_test_stop; cups_test_stop' EXIT
build_dir=${ZELVANO_BUILD_DIR:-$root/build}
bash "$root/scripts/cii-xsd.sh" "$build_dir"
pg_test_start "$build_dir"
cups_test_start
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" "$@"
