#!/bin/sh
# as_ordinary_user.sh PROGRAM [ARGS...]: runs a test program as an ordinary user (uid and gid 65534
# when started as root, else as the caller), so the tests that lay files over fixed paths show
# they work without root too. Exit 77 (a skip) when that user cannot reach the program.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
if ! $as_user test -x "$1"; then
  # Not a missing tool but where the tree was put (a fresh clone in a private mktemp folder, say):
  # a skip with the reason, in CI too; the same tests run as root in any case.
  echo "uid 65534 cannot reach $1: the build tree must be readable by other users for this test" >&2
  exit 77
fi
cd /
exec $as_user "$@"
