#!/usr/bin/env bash
# The package in a scratch root: it installs the catalogue under /etc with the programs' fixed path
# a link to it, and an upgrade over a catalogue the user changed keeps the change.
#   package_upgrade_keeps_catalogue.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
if [ "$(id -u)" -ne 0 ]; then
  # dpkg gives its files root's ownership, which only root can.
  [ "${CI:-}" = true ] && { echo "FAIL: CI runs this as root" >&2; exit 1; }
  echo "skipped: dpkg --root needs root"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$src/scripts/package" --build "$build" --out "$work/v1" --version 1.0.0 --no-lintian >/dev/null
bash "$src/scripts/package" --build "$build" --out "$work/v2" --version 1.0.1 --no-lintian >/dev/null

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The scratch root has no shell or libraries: the maintainer scripts run outside it (they leave a
# system they are not installing into alone), and the libraries are not there to depend on.
dpkg_in_root() { dpkg --root="$root" --force-script-chrootless --force-depends "$@" >"$work/dpkg.out" 2>&1 ||
  { cat "$work/dpkg.out" >&2; fail "dpkg $*"; }; }

catalogue="$root/etc/benchmark_demo/tolv_bench_config.toml"
link="$root/usr/share/benchmark_demo/tolv_bench_config.toml"
dpkg_in_root -i "$work"/v1/*.deb
cmp -s "$catalogue" "$src/data/sorvik/tolv_bench_config.toml" || fail "the sample is not the installed catalogue"
[ "$(readlink "$link")" = /etc/benchmark_demo/tolv_bench_config.toml ] || fail "the fixed path is not a link to /etc"
[ -x "$root/usr/bin/trevant" ] && [ -f "$root/usr/lib/systemd/system/orvane-launcher.service" ] || fail "programs or unit missing"
[ ! -e "$root/etc/systemd/system/multi-user.target.wants/orvane-launcher.service" ] || fail "the unit was enabled"

# An option saved through the screens, written through the link as sorvik writes it.
sed -i '0,/current_value *= *"[^"]*"/s//current_value = "saved-by-the-user"/' "$catalogue"
cp "$catalogue" "$work/changed"

dpkg_in_root -i "$work"/v2/*.deb
grep -q "^ii  orvane-demos *1.0.1" < <(dpkg --root="$root" -l orvane-demos) || fail "1.0.1 is not installed"
cmp -s "$catalogue" "$work/changed" || fail "the upgrade replaced the changed catalogue"
[ -L "$link" ] || fail "the upgrade replaced the link"
ls "$root/etc/benchmark_demo" | grep -q dpkg && fail "the upgrade left $(ls "$root/etc/benchmark_demo")"

# Removed, the changed catalogue stays until a purge.
dpkg_in_root -r orvane-demos
[ ! -e "$root/usr/bin/trevant" ] && cmp -s "$catalogue" "$work/changed" || fail "removal lost the catalogue"
dpkg_in_root -P orvane-demos
[ ! -e "$catalogue" ] || fail "purge kept the catalogue"
echo "the upgrade keeps the changed catalogue"
