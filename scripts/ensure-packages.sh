#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages given as arguments that are missing. As root it
# runs apt-get itself (refreshing stale package lists first); otherwise it
# prints the exact command and fails.
#
# A package counts as there when dpkg has unpacked and configured it, even if
# a trigger of it is still to run (triggers-pending, triggers-awaited). When
# another apt or dpkg holds the package lock, apt-get waits for it, up to
# SKYSHOT_APT_LOCK_WAIT seconds (300 unless set), and says so while it waits.
set -eu
missing=""
for pkg in "$@"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    installed | triggers-pending | triggers-awaited) ;;
    *) missing="$missing $pkg" ;;
  esac
done
[ -z "$missing" ] && exit 0

echo "Missing packages:$missing"
if [ "$(id -u)" -ne 0 ]; then
  echo "Run:  sudo apt-get update && sudo apt-get install -y$missing" >&2
  exit 1
fi
wait_s=${SKYSHOT_APT_LOCK_WAIT:-300}
lock="-o DPkg::Lock::Timeout=$wait_s"
echo "(if another package manager is at work, apt-get waits for it, up to $wait_s s)"
# Refresh the package lists when they are empty or older than a day.
lists=/var/lib/apt/lists
if [ -z "$(find "$lists" -maxdepth 1 -name '*Packages*' -mtime -1 2>/dev/null | head -n 1)" ]; then
  apt-get $lock update
fi
DEBIAN_FRONTEND=noninteractive apt-get $lock install -y --no-install-recommends $missing
