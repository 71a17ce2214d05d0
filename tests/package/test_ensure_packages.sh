#!/bin/sh
# SPDX-License-Identifier: MIT
# scripts/ensure-packages.sh with stand-ins for dpkg-query, id and apt-get on
# PATH: which packages count as missing (a package whose triggers are still
# to run does not), what a user who is not root is told, and that apt-get is
# asked to wait for a held package lock.
#
#   test_ensure_packages.sh SOURCE_DIR
set -eu
script=$1/scripts/ensure-packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
# The stand-in dpkg-query knows the packages named after their state.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
case "$last" in
  pkg-installed) printf installed ;;
  pkg-triggers-pending) printf triggers-pending ;;
  pkg-triggers-awaited) printf triggers-awaited ;;
  pkg-half-configured) printf half-configured ;;
  pkg-config-files) printf config-files ;;
  *) echo "dpkg-query: no packages found matching $last" >&2; exit 1 ;;
esac
STUB
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo "$FAKE_UID"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$APT_LOG"
STUB
chmod +x "$work/bin/"*
run() { PATH="$work/bin:$PATH" APT_LOG="$work/apt.log" "$@"; }

# Nothing missing: no word, no apt-get.
FAKE_UID=1000 run sh "$script" pkg-installed pkg-triggers-pending pkg-triggers-awaited >"$work/out" 2>&1 ||
  fail "packages whose triggers are pending counted as missing: $(cat "$work/out")"
[ ! -s "$work/out" ] || fail "said something with nothing missing: $(cat "$work/out")"

# Not root: the exact command, naming only what is missing, and status 1.
status=0
FAKE_UID=1000 run sh "$script" pkg-installed pkg-half-configured pkg-triggers-pending \
  pkg-config-files pkg-absent >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a user who is not root got status $status"
grep -qx 'Missing packages: pkg-half-configured pkg-config-files pkg-absent' "$work/out" ||
  fail "wrong list of missing packages: $(cat "$work/out")"
grep -q 'sudo apt-get install -y pkg-half-configured pkg-config-files pkg-absent$' "$work/out" ||
  fail "no exact install command: $(cat "$work/out")"
[ ! -e "$work/apt.log" ] || fail "apt-get ran for a user who is not root"

# Root: apt-get installs what is missing and waits for a held lock, up to
# SKYSHOT_APT_LOCK_WAIT seconds, saying so first.
FAKE_UID=0 SKYSHOT_APT_LOCK_WAIT=42 run sh "$script" pkg-installed pkg-absent >"$work/out" 2>&1 ||
  fail "the install as root failed: $(cat "$work/out")"
grep -q 'waits for it, up to 42 s' "$work/out" || fail "does not say it may wait: $(cat "$work/out")"
grep -q -- '-o DPkg::Lock::Timeout=42 install -y --no-install-recommends pkg-absent$' "$work/apt.log" ||
  fail "apt-get install is not told to wait for the lock: $(cat "$work/apt.log")"
if grep -q ' update' "$work/apt.log"; then
  grep -q -- '-o DPkg::Lock::Timeout=42 update' "$work/apt.log" ||
    fail "apt-get update is not told to wait for the lock: $(cat "$work/apt.log")"
fi
echo "ok: missing packages, the command for users, and the lock wait"
