#!/usr/bin/env bash
# systemd-analyze verify on the boot unit as an installation with the prefix /usr has it, in a root
# that holds the installed programs beside this machine's own units.
#   unit_verifies.sh BUILD_DIR
set -euo pipefail
build=$1
if ! command -v systemd-analyze >/dev/null || [ ! -d /lib/systemd/system ]; then
  [ "${CI:-}" = true ] && { echo "FAIL: systemd-analyze is missing in CI" >&2; exit 1; }
  echo "skipped: no systemd-analyze here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
unit=/usr/lib/systemd/system/orvane-launcher.service
grep -qx "ExecStart=/usr/bin/trevant" "$root$unit" || { echo "FAIL: the unit does not start /usr/bin/trevant" >&2; exit 1; }
cp -an /lib/systemd/system/. "$root/usr/lib/systemd/system/"
mkdir -p "$root/bin"
cp /bin/sh "$root/bin/sh"
# Any remark (an unknown key, a missing program or unit) is a fault, not only a failed check.
if ! out=$(systemd-analyze verify --root="$root" "$unit" 2>&1) || [ -n "$out" ]; then
  echo "FAIL: systemd-analyze verify: $out" >&2
  exit 1
fi
echo "the unit verifies"
