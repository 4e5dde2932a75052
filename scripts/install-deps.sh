#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Zelvano.
# Safe to call repeatedly: it only touches apt when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  libqt6sql6-sqlite libqt6sql6-psql qt6-svg-dev qt6-charts-dev qt6-pdf-dev
  libqt6opengl6-dev libgl-dev
  qt6-qpa-plugins
  libsqlite3-dev sqlite3
  libxlsxwriter-dev
  libbenchmark-dev
  libqrencode-dev zbar-tools
  postgresql-15 postgresql-client-15 libpq-dev
  poppler-utils xdg-utils cups-client unzip
  cups printer-driver-cups-pdf
  fonts-dejavu-core fonts-liberation2
  qpdf libqpdf-dev libxml2-utils nodejs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm (for the test script's schema download) comes with some builds of
# nodejs and as a package of its own with Debian's.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installiere fehlende Pakete: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
