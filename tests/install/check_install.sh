#!/usr/bin/env bash
# Installs the build into a staging root and checks the tree works there:
#   check_install.sh <build dir>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
prefix=/usr

fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# Nothing outside the prefix.
outside=$(cd "$stage" && find . -mindepth 1 \( -type f -o -type l \) | grep -v "^\.$prefix/" || true)
[ -z "$outside" ] || fail "installed outside $prefix: $outside"

root=$stage$prefix
for f in bin/HourloomV2 bin/HourloomHelper; do
  [ -x "$root/$f" ] || fail "$f missing or not executable"
done
desktop=$root/share/applications/com.vantle.hourloom.v2.desktop
[ -f "$desktop" ] || fail "desktop entry missing"
[ -f "$root/share/icons/hicolor/scalable/apps/com.vantle.hourloom.v2.svg" ] || fail "icon missing"
[ -f "$root/lib/systemd/user/com.vantle.hourloom.core.service" ] || fail "agent unit missing"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi

# The installed script runner runs a script.
out=$("$root/bin/HourloomHelper" 'return "ok"')
[ "$out" = "ok" ] || fail "HourloomHelper printed '$out'"

# The installed program starts with an empty home and keeps running.
home=$work/home
mkdir -p "$home/data" "$home/config" "$home/runtime" "$home/cache"
chmod 700 "$home/runtime"
set +e
env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=offscreen \
  timeout 4 "$root/bin/HourloomV2" >"$work/run.log" 2>&1
code=$?
set -e
[ $code -eq 124 ] || { cat "$work/run.log" >&2; fail "HourloomV2 ended with $code within 4 s"; }
echo "install tree OK"
