#!/usr/bin/env bash
# A PDF printer for the printing test: the CUPS scheduler with a cups-pdf
# queue whose jobs land as PDF files in a known folder. Source this file,
# then call cups_test_start and cups_test_stop. cups_test_start exports
# ZELVANO_TEST_DRUCKER (the queue) and ZELVANO_TEST_DRUCKER_AUSGABE (the
# folder of the printed jobs); when no printer can be set up it exports
# ZELVANO_TEST_DRUCKER_FEHLER with the reason instead, the other tests still
# run and the printing test fails with that reason.
CUPS_QUEUE=Zelvano_Test_PDF
CUPS_INSTANCE=zelvano-test
CUPS_OUT=/var/spool/cups-pdf-zelvano-test
CUPS_PID=""

cups_running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

cups_test_fail() {
  export ZELVANO_TEST_DRUCKER_FEHLER="$1"
  unset ZELVANO_TEST_DRUCKER ZELVANO_TEST_DRUCKER_AUSGABE
  echo "Testdrucker nicht eingerichtet: $1" >&2
}

cups_test_start() {
  local as_root=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      as_root="sudo -n"
    else
      cups_test_fail "CUPS braucht root-Rechte (sudo ohne Passwort) für den Testdrucker"
      return 0
    fi
  fi
  if [ ! -x /usr/sbin/cupsd ] || [ ! -e /usr/lib/cups/backend/cups-pdf ]; then
    cups_test_fail "cups und printer-driver-cups-pdf sind nicht installiert"
    return 0
  fi
  if ! cups_running; then
    # No service manager on CI machines: the scheduler runs in the
    # foreground of a background job and is stopped again at the end.
    $as_root /usr/sbin/cupsd -f >/dev/null 2>&1 &
    CUPS_PID=$!
    local tries=0
    while ! cups_running && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    if ! cups_running; then
      cups_test_fail "der CUPS-Dienst startet nicht"
      return 0
    fi
  fi
  # cups-pdf reads the settings of the instance named in the device URI;
  # the renderer keeps the text of Qt's PDFs searchable.
  if ! printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$CUPS_OUT" "$CUPS_OUT" \
      | $as_root tee "/etc/cups/cups-pdf-$CUPS_INSTANCE.conf" >/dev/null || ! $as_root mkdir -p "$CUPS_OUT"; then
    cups_test_fail "die Einstellungen von cups-pdf lassen sich nicht schreiben"
    return 0
  fi
  if ! $as_root lpadmin -p "$CUPS_QUEUE" -E -v "cups-pdf:/$CUPS_INSTANCE" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
      -o pdftops-renderer-default=pdftocairo >/dev/null 2>&1; then
    cups_test_fail "die Druckerwarteschlange $CUPS_QUEUE lässt sich nicht anlegen"
    return 0
  fi
  export ZELVANO_TEST_DRUCKER="$CUPS_QUEUE"
  export ZELVANO_TEST_DRUCKER_AUSGABE="$CUPS_OUT"
  unset ZELVANO_TEST_DRUCKER_FEHLER
}

cups_test_stop() {
  if [ -n "$CUPS_PID" ]; then
    kill "$CUPS_PID" 2>/dev/null || true
    wait "$CUPS_PID" 2>/dev/null || true
    CUPS_PID=""
  fi
}
