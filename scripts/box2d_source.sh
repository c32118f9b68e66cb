#!/bin/sh
# Fetches Debian's source package of Box2D, the very version libbox2d-dev installs, once into the
# cache folder (${BUZZPAW_CACHE:-$XDG_CACHE_HOME/buzzpaw, else ~/.cache/buzzpaw}/box2d-VERSION);
# cmake/box2d.cmake builds it into the game as a static library. Later runs find it there and need
# no network. When it cannot be fetched, the build says so and links Debian's shared library.
set -eu
cd "$(dirname "$0")/.."
VERSION=2.4.1-3
CACHE="${BUZZPAW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/buzzpaw}"
DEST="$CACHE/box2d-$VERSION"
[ -f "$DEST/src/dynamics/b2_world.cpp" ] && exit 0
./scripts/deb_src.sh
mkdir -p "$CACHE"
work=$(mktemp -d "$CACHE/.box2d-XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && apt-get source -qq "box2d=$VERSION" >/dev/null 2>&1); then
  echo "box2d source: apt-get source box2d=$VERSION failed; the build links Debian's libbox2d instead"
  exit 0
fi
unpacked=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name "box2d-*" | head -1)
if [ -z "$unpacked" ] || [ ! -f "$unpacked/src/dynamics/b2_world.cpp" ]; then
  echo "box2d source: the package unpacked into something unexpected; the build links Debian's libbox2d instead"
  exit 0
fi
# Another build may have fetched it meanwhile: the first complete folder stays.
[ -e "$DEST" ] && [ ! -f "$DEST/src/dynamics/b2_world.cpp" ] && rm -rf "$DEST"
mv -T "$unpacked" "$DEST" 2>/dev/null || [ -f "$DEST/src/dynamics/b2_world.cpp" ]
echo "box2d source: $DEST"
