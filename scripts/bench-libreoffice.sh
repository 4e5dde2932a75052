#!/usr/bin/env bash
# Compares our PDF output with LibreOffice: times `soffice --headless
# --convert-to pdf` on the one-page invoice that bench_rechnung writes as an
# HTML document of the same content, and prints the ratio to our own
# milliseconds per one-page invoice. Installs libreoffice-writer-nogui only
# when the package archive offers it. Never part of the tests.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ZELVANO_BUILD_DIR:-$root/build}
bench="$build_dir/bench/bench_rechnung"
[ -x "$bench" ] || bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen

if ! command -v soffice >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  if apt-cache policy libreoffice-writer-nogui | grep -q "Candidate: (none)" \
     || [ -z "$(apt-cache policy libreoffice-writer-nogui)" ]; then
    echo "libreoffice-writer-nogui ist im Paketarchiv nicht verfügbar: kein Vergleich."
    exit 0
  fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends libreoffice-writer-nogui >/dev/null
fi

# Our figure, and the document for LibreOffice.
json=$("$bench" --benchmark_filter='BM_RechnungAlsPdf/1/' --benchmark_format=json 2>/dev/null)
ours=$(printf '%s\n' "$json" | grep -o '"ms_je_Dokument": [0-9.e+-]*' | head -1 | awk '{printf "%.1f", $2}')
html="$build_dir/bench/rechnung_1_seite.html"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Loaded into Writer (not Writer/Web), exported with Writer's PDF filter.
office() {
  soffice -env:UserInstallation="file://$tmp/profil" --headless --infilter="HTML (StarWriter)" \
    --convert-to pdf:writer_pdf_Export --outdir "$tmp/out" "$@" >/dev/null 2>&1
}
office "$html" # the first start creates the profile
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One start per document, as a program that calls LibreOffice per invoice.
runs=5
t0=$(now_ms)
for _ in $(seq $runs); do office "$html"; done
t1=$(now_ms)
single=$(awk -v d=$((t1 - t0)) -v n=$runs 'BEGIN {printf "%.1f", d / n}')

# Twenty documents in one call: the start-up shared.
batch=20
for i in $(seq $batch); do cp "$html" "$tmp/rechnung_$i.html"; done
t0=$(now_ms)
office "$tmp"/rechnung_*.html
t1=$(now_ms)
shared=$(awk -v d=$((t1 - t0)) -v n=$batch 'BEGIN {printf "%.1f", d / n}')

pages=$(pdfinfo "$tmp/out/rechnung_1.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
echo "Zelvano-Berichtsschicht, 1-seitige Rechnung nach PDF: ${ours} ms"
echo "LibreOffice headless, ein Start je Dokument:           ${single} ms (${pages:-?} Seite(n))"
echo "LibreOffice headless, ${batch} Dokumente je Start:           ${shared} ms je Dokument"
awk -v o="$ours" -v s="$single" -v b="$shared" 'BEGIN {
  printf "Verhältnis: %.0fx (ein Start je Dokument), %.0fx (Start geteilt)\n", s / o, b / o }'
