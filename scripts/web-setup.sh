#!/usr/bin/env bash
# Installs what the web build and its browser test need on a Debian 12 machine, beside
# scripts/setup.sh: Debian's emscripten, the tools that unpack and prepare Debian's source
# packages, Debian's chromium, and the test's node packages from the committed lock file.
# Enables apt's source lines (deb-src) for Debian's own archives, which the web libraries
# are compiled from. Safe to run again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Source lines next to Debian's binary ones: deb822 files get "deb-src" in their Types,
# one-line lists a deb-src copy of each deb line.
changed=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q "debian.org" "$f" || continue
  if grep -qE '^Types: *deb *$' "$f"; then
    $SUDO sed -i -E 's/^Types: *deb *$/Types: deb deb-src/' "$f"
    changed=1
  fi
done
if [ -f /etc/apt/sources.list ]; then
  while read -r line; do
    src="deb-src${line#deb}"
    grep -qxF "$src" /etc/apt/sources.list || { echo "$src" | $SUDO tee -a /etc/apt/sources.list >/dev/null; changed=1; }
  done < <(grep -E '^deb .*debian\.org' /etc/apt/sources.list || true)
fi

packages=(emscripten dpkg-dev tcl chromium)
# npm comes with some node builds; only ask apt for it where there is none.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$changed" = 1 ] || [ ${#missing[@]} -gt 0 ] || ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  $SUDO apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, exactly as the lock file pins it (integrity-checked), with
# no install scripts run.
if [ ! -f "$here/web/node_modules/.package-lock.json" ] ||
   [ "$here/web/package-lock.json" -nt "$here/web/node_modules/.package-lock.json" ]; then
  (cd "$here/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
