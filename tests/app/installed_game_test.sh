#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, moves the installed prefix elsewhere, and plays a
# headless survival round from there with neither the build nor the source tree in reach.
# Validates the desktop entry, the AppStream metadata and the manual page when their tools are
# there. Usage: installed_game_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build="$(realpath "$1")"
source="$(realpath "$2")"
app_id="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "installed game: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/fwump >/dev/null
# Moved after installing: the program must find its data relative to itself.
prefix="$work/moved"
mv "$work/stage/opt/fwump" "$prefix"

for file in bin/fwump share/fwump/levels/track.json share/fwump/audio/soundtrack.json share/fwump/online.json \
            "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$app_id.svg" "share/icons/hicolor/48x48/apps/$app_id.png" \
            "share/icons/hicolor/256x256/apps/$app_id.png" share/man/man6/fwump.6.gz \
            bin/fwump-board share/man/man1/fwump-board.1.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ ! -e "$prefix/share/fwump/levels/README.md" ] || fail "the track data's README is installed with the data"

round=(--headless --start survival --seconds 5 --data-dir "$work/data" --dump "$work/dump.json")
if unshare --mount true 2>/dev/null; then
  # Empty folders over both trees, in a mount namespace of the run's own.
  unshare --mount bash -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"' \
    hide "$build" "$source" "$prefix/bin/fwump" "${round[@]}" || fail "the installed round did not run"
else
  # Without mount namespaces: the run must not open anything in either tree.
  strace -f -qq -e trace=open,openat,stat,newfstatat,access -o "$work/trace" \
    "$prefix/bin/fwump" "${round[@]}" || fail "the installed round did not run"
  ! grep -E "\"($build|$source)[/\"]" "$work/trace" || fail "the installed program reached into the build or source tree"
fi
grep -q '"gameOn": *true' "$work/dump.json" || fail "no survival round was on after 5 seconds"

"$prefix/bin/fwump" --version | grep -qx "fwump V[0-9.]*" || fail "--version"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry"
else
  echo "installed game: desktop-file-validate not installed, desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "AppStream metadata"
else
  echo "installed game: appstreamcli not installed, AppStream metadata not validated"
fi
if command -v man >/dev/null; then
  for page in man6/fwump.6.gz man1/fwump-board.1.gz; do
    warnings="$(man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
  done
fi
echo "installed game: installed, moved, played and validated"
