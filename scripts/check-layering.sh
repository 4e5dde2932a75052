#!/usr/bin/env bash
# Checks that every `#include "folder/..."` in src/ and app/ follows the
# layers written down in docs/schichten.md: a folder includes its own files
# and those of lower layers only, never a folder of its own layer or above.
#
#   bash scripts/check-layering.sh [ROOT]     (ROOT: the checkout, default this one)
#
# Prints each offending include and exits 1; exits 0 when all is in order.
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
doc="$root/docs/schichten.md"
[ -f "$doc" ] || { echo "check-layering: $doc missing" >&2; exit 2; }

# The layers, lowest first, one line each: the fenced block marked "schichten".
declare -A ebene=()
n=0
while read -r zeile; do
  [ -n "$zeile" ] || continue
  for f in $zeile; do ebene[$f]=$n; done
  n=$((n + 1))
done < <(awk '/^```schichten/{drin=1; next} /^```/{drin=0} drin' "$doc")
[ "$n" -gt 0 ] || { echo "check-layering: no layers in $doc" >&2; exit 2; }

fehler=0
declare -A kante=()
melden() { echo "$1"; fehler=1; }

# Every folder under src/ has a layer.
for d in "$root"/src/*/; do
  [ -d "$d" ] || continue
  f=$(basename "$d")
  [ -n "${ebene[$f]+x}" ] || melden "src/$f: folder '$f' has no layer in docs/schichten.md"
done

# Every include of another folder, as file:line:text.
muster='^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/'
while IFS= read -r treffer; do
  datei=${treffer%%:*}; rest=${treffer#*:}
  nr=${rest%%:*}; text=${rest#*:}
  rel=${datei#"$root"/}
  von=${rel#src/}; von=${von%%/*}
  [ "${rel%%/*}" = app ] && von=app
  [ -n "${ebene[$von]+x}" ] || continue
  [[ $text =~ \"([A-Za-z0-9_]+)/ ]] || continue
  nach=${BASH_REMATCH[1]}
  [ "$nach" = "$von" ] && continue
  if [ -z "${ebene[$nach]+x}" ]; then
    melden "$rel:$nr: includes '$nach/', which is no folder of the layers"
  elif [ "${ebene[$nach]}" -ge "${ebene[$von]}" ]; then
    melden "$rel:$nr: $von (layer ${ebene[$von]}) must not include $nach (layer ${ebene[$nach]})"
    kante[$von:$nach]=1
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' "$muster" "$root/src" "$root/app" 2>/dev/null || true)

# Folders of one layer that include each other are named once more as such.
for k in "${!kante[@]}"; do
  a=${k%%:*}; b=${k#*:}
  if [[ "$a" < "$b" ]] && [ -n "${kante[$b:$a]+x}" ]; then
    melden "$a and $b include each other"
  fi
done

[ "$fehler" -eq 0 ] && echo "check-layering: all includes follow the layers"
exit "$fehler"
