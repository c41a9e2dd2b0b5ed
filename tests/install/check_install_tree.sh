#!/usr/bin/env bash
# Checks that the programs, the desktop entry, the icons and the AppStream
# metadata are in their XDG places in an installed tree, and runs the desktop's
# own validators on them.
#   check_install_tree.sh PREFIX APP_ID
set -euo pipefail
prefix=$1 id=$2

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "SKIP: ${tool%%:*} is not installed (Debian package ${tool#*:}, which scripts/deps installs)"
    exit 77
  fi
done

fail() { echo "FAIL: $*" >&2; exit 1; }

for program in kavto kavto-sim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "share/applications/$id.desktop is not installed"
[ -f "$metainfo" ] || fail "share/metainfo/$id.metainfo.xml is not installed"
grep -qx 'Exec=kavto %f' "$desktop" || fail "the desktop entry does not start kavto"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the scalable icon is not installed"
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "the ${size}x${size} icon is not installed"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

# English, the default, and German for the menu and the software centres.
for key in GenericName Comment Keywords; do
  grep -q "^$key=" "$desktop" && grep -q "^$key\[de\]=" "$desktop" || fail "the desktop entry lacks $key or $key[de]"
done
for element in '<summary' '<p' '<li'; do
  grep -q "^ *$element>" "$metainfo" && grep -q "^ *$element xml:lang=\"de\">" "$metainfo" ||
    fail "the AppStream metadata lacks an English or a German $element>"
done

# desktop-file-validate fails only on errors; its warnings count too, its hints do not.
report=$(desktop-file-validate "$desktop") || fail "desktop-file-validate: $report"
if grep -E ': (error|warning): ' <<<"$report"; then fail "desktop-file-validate warns"; fi
appstreamcli validate --no-net --strict "$metainfo"
# The tree as a whole: the metadata's launchable finds its desktop entry and icon.
appstreamcli validate-tree --no-net --strict "$prefix"
echo "installed tree valid: $(find "$prefix" -type f | wc -l) files"
