#!/usr/bin/env bash
# kavto --help and --version answer on the terminal with no display at all, in
# the language the locale asks for: as they always did under the C locale, in
# English and in German.
#   check_command_line.sh KAVTO VERSION
set -euo pipefail
kavto=$1 version=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
# kavto with no display, in the locale given and no other language setting.
headless_in() {
  local locale=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES -u LANG \
      LC_ALL="$locale" "$kavto" "$@"
}
# The answer to the arguments after --, in the locale given, holds each line.
expect_lines() {
  local locale=$1 answer line; shift
  local lines=()
  while [ "$1" != -- ]; do lines+=("$1"); shift; done
  shift
  answer=$(headless_in "$locale" "$@" 2>&1) || true
  for line in "${lines[@]}"; do
    grep -qxF -- "$line" <<<"$answer" || fail "kavto $* in $locale lacks \"$line\" in: $answer"
  done
}

answer=$(headless_in C --version) || fail "kavto --version exits with $?"
[ "$answer" = "kavto $version" ] || fail "kavto --version says: $answer"
headless_in C --help >/dev/null || fail "kavto --help exits with $?"
if headless_in C --speed 3 2>/dev/null; then fail "kavto --speed without --sim is not refused"; fi

expect_lines C "Usage: $kavto [options] [DATEI]" \
               "Kavto Eins: Messwerte des Kavto-Messgeräts anzeigen, speichern und aufzeichnen" \
               "  -v, --version  Displays version information." -- --help
expect_lines C "kavto: --speed gilt nur mit --sim." -- --speed 3
expect_lines en_US.UTF-8 "Usage: $kavto [options] [FILE]" \
                         "Kavto Eins: show, store and record readings of the Kavto measuring device" \
                         "  FILE           Open a saved measurement (.csv) at start." -- --help
expect_lines en_US.UTF-8 "kavto: --speed works only with --sim." -- --speed 3
expect_lines de_DE.UTF-8 "Kavto Eins: Messwerte des Kavto-Messgeräts anzeigen, speichern und aufzeichnen" \
                         "  DATEI          Eine gespeicherte Messung (.csv) beim Start öffnen." -- --help
expect_lines de_DE.UTF-8 "kavto: --speed gilt nur mit --sim." -- --speed 3
echo "kavto --version: kavto $version; kavto --help and a refusal: as ever under C, in English and in German"
