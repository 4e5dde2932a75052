#!/usr/bin/env bash
# Tries scripts/check-layering.sh on small made-up trees: one that follows
# the layers must pass, each one with a bad include must fail and name it.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pruefung="$here/check-layering.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

baum() { # a fresh tree: the layers and one file per folder that follows them
  rm -rf "$tmp/t"
  mkdir -p "$tmp/t/docs" "$tmp/t/src/platform" "$tmp/t/src/core" "$tmp/t/src/masterdata" "$tmp/t/src/trips" "$tmp/t/app"
  cp "$here/../docs/schichten.md" "$tmp/t/docs/"
  printf '#include <QString>\n' > "$tmp/t/src/platform/p.h"
  printf '#include "platform/p.h"\n#include "core/k.h"\n' > "$tmp/t/src/core/k.cpp"
  printf '#include "core/k.h"\n' > "$tmp/t/src/masterdata/m.cpp"
  printf '#include "core/k.h"\n' > "$tmp/t/src/trips/t.cpp"
  printf '#include "masterdata/m.h"\n#include "trips/t.h"\n' > "$tmp/t/app/a.cpp"
}

fehler=0
erwarte() { # erwarte <0|1> <text expected in the output, or ""> <case>
  local rc=0 aus
  aus=$(bash "$pruefung" "$tmp/t" 2>&1) || rc=$?
  if [ "$rc" -ne "$1" ] || ! grep -qF -- "$2" <<<"$aus"; then
    echo "FAIL $3: exit $rc, expected $1 with '$2'; output:"; echo "$aus"; fehler=1
  else
    echo "ok   $3"
  fi
}

baum
erwarte 0 "" "a tree that follows the layers"

baum
printf '#include "masterdata/m.h"\n' >> "$tmp/t/src/core/k.cpp"
erwarte 1 "src/core/k.cpp:3: core (layer 1) must not include masterdata (layer 2)" "core includes a higher layer"

baum
printf '  #  include "app/a.h"\n' >> "$tmp/t/src/platform/p.h"
erwarte 1 "src/platform/p.h:2: platform (layer 0) must not include app" "an indented include of app"

baum
printf '#include "trips/t.h"\n' >> "$tmp/t/src/masterdata/m.cpp"
printf '#include "masterdata/m.h"\n' >> "$tmp/t/src/trips/t.cpp"
erwarte 1 "masterdata and trips include each other" "two folders of one layer include each other"

baum
mkdir -p "$tmp/t/src/extra" && printf '\n' > "$tmp/t/src/extra/x.cpp"
erwarte 1 "folder 'extra' has no layer" "a folder without a layer"

baum
printf '#include "support/x.h"\n' >> "$tmp/t/app/a.cpp"
erwarte 1 "includes 'support/', which is no folder of the layers" "an include of an unknown folder"

exit "$fehler"
