#!/bin/sh
# Makes Debian's source packages reachable through `apt-get source`: the deb-src lines (the same
# mirror and suite as the binary lines) and dpkg-dev, which unpacks them. Quick when both are there.
# apt checks every file it fetches against the signed index of the archive.
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
SRC_LIST=/etc/apt/sources.list.d/buzzpaw-web-src.sources
updated=0
if [ ! -f "$SRC_LIST" ]; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    | $SUDO tee "$SRC_LIST" >/dev/null
  $SUDO apt-get update -qq
  updated=1
fi
if ! dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "deb-src: installing dpkg-dev"
  [ "$updated" = 1 ] || $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends dpkg-dev
fi
