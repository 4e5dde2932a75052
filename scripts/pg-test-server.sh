#!/usr/bin/env bash
# A private PostgreSQL 15 server for the tests: its own data folder under
# the build folder, its own port on loopback. Source this file, then call
# pg_test_start BUILD_DIR and pg_test_stop; pg_test_start exports
# ZELVANO_TEST_PG.
PG_BIN=/usr/lib/postgresql/15/bin
PG_PORT=${ZELVANO_PG_PORT:-54329}

pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

pg_test_start() {
  local build_dir=$1
  PG_DIR="$build_dir/pgtest"
  # a server left running by an interrupted run
  if [ -f "$PG_DIR/data/postmaster.pid" ]; then
    pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  local tries=0
  while port_in_use "$PG_PORT" && [ $tries -lt 50 ]; do PG_PORT=$((PG_PORT + 1)); tries=$((tries + 1)); done
  rm -rf "$PG_DIR"
  mkdir -p "$PG_DIR"
  if [ "$(id -u)" -eq 0 ]; then
    # PostgreSQL refuses to run as root: the postgres user owns the folder.
    chown postgres "$PG_DIR"
    if ! runuser -u postgres -- test -w "$PG_DIR"; then
      # the checkout lies where the postgres user cannot reach it
      PG_DIR=$(mktemp -d /tmp/zelvano-pgtest.XXXXXX)
      chown postgres "$PG_DIR"
    fi
  fi
  pg_as_owner "$PG_BIN/initdb" -D "$PG_DIR/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$PG_DIR/initdb.log" 2>&1 \
    || { cat "$PG_DIR/initdb.log"; return 1; }
  pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -w -t 60 -l "$PG_DIR/server.log" \
    -o "-p $PG_PORT -k $PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null \
    || { cat "$PG_DIR/server.log"; return 1; }
  export ZELVANO_TEST_PG="host=127.0.0.1 port=$PG_PORT user=postgres"
}

pg_test_stop() {
  if [ -n "${PG_DIR:-}" ] && [ -d "$PG_DIR/data" ]; then
    pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  fi
}
