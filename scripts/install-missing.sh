#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet (a name ending in :i386
# brings in that architecture). Safe to run again: nothing is fetched when all are there.
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
case " ${missing[*]}" in *:i386*) $sudo dpkg --add-architecture i386 ;; esac
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
$sudo apt-get clean
