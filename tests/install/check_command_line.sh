#!/usr/bin/env bash
# kavto --help and --version answer on the terminal with no display at all.
#   check_command_line.sh KAVTO VERSION
set -euo pipefail
kavto=$1 version=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kavto" "$@"; }

answer=$(headless --version) || fail "kavto --version exits with $?"
[ "$answer" = "kavto $version" ] || fail "kavto --version says: $answer"

answer=$(headless --help) || fail "kavto --help exits with $?"
for line in "Usage: $kavto [options] [DATEI]" \
            "Kavto Eins: Messwerte des Kavto-Messgeräts anzeigen, speichern und aufzeichnen" \
            "  -v, --version  Displays version information."; do
  grep -qxF -- "$line" <<<"$answer" || fail "kavto --help lacks \"$line\" in: $answer"
done
echo "kavto --version: kavto $version; kavto --help: usage and description"
