#!/usr/bin/env bash
# Installs the Debian packages named after NAME that are missing, through sudo
# when not root; prints nothing and exits 0 when every one is there.
#   scripts/install_packages.sh NAME [--with-recommends] PACKAGE...
set -euo pipefail
name="$1"
shift
recommends="--no-install-recommends"
if [ "${1:-}" = "--with-recommends" ]; then
  recommends=""
  shift
fi

missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "$name: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq $recommends "${missing[@]}" >/dev/null
echo "$name: done"
