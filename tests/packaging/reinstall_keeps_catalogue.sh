#!/usr/bin/env bash
# A second installation keeps the catalogue a user saved options into, and a link to one, and says
# so; the sample goes only where no catalogue is.
#   reinstall_keeps_catalogue.sh BUILD_DIR SAMPLE
set -euo pipefail
build=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

install_into() { DESTDIR="$1" cmake --install "$build" >"$work/out" 2>&1 || { cat "$work/out" >&2; fail "install into $1"; }; }

root="$work/root"
catalogue="$root/usr/share/benchmark_demo/tolv_bench_config.toml"
install_into "$root"
cmp -s "$catalogue" "$sample" || fail "the first installation did not put the sample in place"
grep -q "Kept:" "$work/out" && fail "the first installation reported a kept catalogue"

# An option saved through the screens: sorvik rewrote a current_value line.
sed -i '0,/current_value *= *"[^"]*"/s//current_value = "saved-by-the-user"/' "$catalogue"
cp "$catalogue" "$work/changed"
install_into "$root"
cmp -s "$catalogue" "$work/changed" || fail "the reinstallation replaced the changed catalogue"
grep -q "^-- Kept: $catalogue (a catalogue is there already" "$work/out" || { cat "$work/out" >&2; fail "the kept catalogue was not reported"; }

# A catalogue kept elsewhere behind a link (as a package keeps it under /etc), and a link whose
# target is gone: both links stay links, and nothing is written through them.
for target in "$root/etc/benchmark_demo/tolv_bench_config.toml" "$root/nowhere/tolv_bench_config.toml"; do
  rm -f "$catalogue"
  if [ "${target#*/nowhere/}" = "$target" ]; then
    mkdir -p "$(dirname "$target")"
    cp "$work/changed" "$target"
  fi
  ln -s "$target" "$catalogue"
  install_into "$root"
  [ -L "$catalogue" ] && [ "$(readlink "$catalogue")" = "$target" ] || fail "the link to $target was replaced"
  if [ -e "$target" ]; then
    cmp -s "$target" "$work/changed" || fail "the catalogue behind the link was replaced"
  else
    [ ! -e "$target" ] || fail "a file was put behind the dangling link"
  fi
  grep -q "^-- Kept: $catalogue" "$work/out" || fail "the kept link was not reported"
done
echo "reinstallation keeps the catalogue"
