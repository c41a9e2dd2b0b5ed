#!/usr/bin/env bash
# Checks what Debian asks of the package beside the programs, in an installed
# tree: the copyright file in its machine-readable form, with the licence the
# AppStream metadata declares; the changelog, whose latest entry is this
# version; a manual page for each program that groff reads without a warning
# and that describes every option the program's --help lists; the compressed
# ones made with gzip -9n, as Debian wants them.
#   check_package_documents.sh PREFIX PACKAGE VERSION APP_ID
set -euo pipefail
prefix=$1 package=$2 version=$3 id=$4

if ! command -v groff >/dev/null; then
  echo "SKIP: groff is not installed (Debian package groff-base, which scripts/deps installs)"
  exit 77
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

# gzip -9n: the header holds no file name (flag bit 3) and no time stamp, which
# would make each build's package differ, and its extra flags say "maximum" (2).
check_gzip() {
  local file=$1 flags t1 t2 t3 t4 extra
  gzip -t "$prefix/$file" || fail "$file is not intact gzip"
  read -r flags t1 t2 t3 t4 extra < <(od -An -tu1 -j3 -N6 "$prefix/$file")
  (( (flags & 8) == 0 && t1 + t2 + t3 + t4 == 0 )) || fail "$file keeps a file name or time stamp (gzip without -n)"
  [ "$extra" -eq 2 ] || fail "$file is not compressed at the maximum (gzip without -9)"
}

doc=share/doc/$package
copyright=$prefix/$doc/copyright
[ -f "$copyright" ] || fail "$doc/copyright is not installed"
[ "$(sed -n 1p "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "$doc/copyright is not in the machine-readable format"
declared=$(sed -n 's|^ *<project_license>\(.*\)</project_license>$|\1|p' "$prefix/share/metainfo/$id.metainfo.xml")
# Paragraphs are separated by empty lines (awk's RS=).
for_all=$(awk -v RS= '/^Files: \*\n/' "$copyright" | sed -n 's/^License: //p')
[ -n "$declared" ] && [ "$for_all" = "$declared" ] ||
  fail "$doc/copyright gives \"$for_all\" for all files, the AppStream metadata \"$declared\""
for license in $(awk -v RS= '/^Files:/' "$copyright" | sed -n 's/^License: //p' | sort -u); do
  awk -v RS= '/^License:/' "$copyright" | grep -qx "License: $license" ||
    fail "$doc/copyright names $license without a paragraph that gives its notice"
done

check_gzip "$doc/changelog.gz"
latest=$(gzip -dc "$prefix/$doc/changelog.gz" | sed -n 1p)
[[ "$latest" == "$package ($version) "* ]] || fail "the changelog's latest entry is \"$latest\", not version $version"

for program in kavto kavto-sim; do
  page=share/man/man1/$program.1.gz
  [ -f "$prefix/$page" ] || fail "$page is not installed"
  check_gzip "$page"
  source=$(gzip -dc "$prefix/$page")
  heading=$(grep -m1 '^\.TH ' <<<"$source") || fail "$page has no title line (.TH)"
  read -r _ title section _ <<<"$heading"
  [ "${title//\\/}" = "${program^^}" ] && [ "$section" = 1 ] || fail "$page is titled \"$title\" in section \"$section\""
  # The warnings Debian's checker reports: man's, for a UTF-8 terminal.
  warnings=$(groff -man -Tutf8 -wmac -z <<<"$source" 2>&1) || fail "groff cannot read $page: $warnings"
  [ -z "$warnings" ] || fail "groff warns about $page: $warnings"

  text=$(groff -man -Tutf8 -P-cbou <<<"$source")
  # whatis takes the line under NAME: the program, a dash and what it does.
  name=$(awk 'previous == "NAME" { print; exit } { previous = $0 }' <<<"$text")
  [[ "$name" =~ ^\ +$program\ +-\ +[a-z] ]] || fail "$page names \"$name\""
  help=$("$prefix/bin/$program" --help) || fail "$program --help exits with $?"
  options=$(sed -nE 's/^  (-[[:alnum:]], )?(--[[:alnum:]-]+).*/\2/p' <<<"$help")
  grep -qx -- --help <<<"$options" || fail "no options found in $program --help: $help"
  # Each option has a paragraph whose tag starts with it.
  for option in $options; do
    grep -qE -- "^ {7}(-[[:alnum:]], )?$option( |,|$)" <<<"$text" ||
      fail "$page does not describe $option, which $program --help lists"
  done
  echo "$page: $(wc -w <<<"$options") options of $program --help described"
done
echo "copyright ($for_all), changelog ($latest) and manual pages in place"
