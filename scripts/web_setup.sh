#!/bin/sh
# Installs what the web build needs beyond scripts/setup.sh, and nothing else; quick when all is
# present. Debian's emscripten has no working SDL ports offline, so the C libraries are built from
# Debian's own source packages (scripts/web_deps.sh; scripts/deb_src.sh makes them reachable).
set -eu
PACKAGES="
emscripten
tcl
chromium
"
# Why each is here:
#   emscripten   the compiler (clang 14 + libc++ 13 for wasm), emcmake, the file packager
#   tcl          tclsh, which SQLite's own build runs to make its one-file amalgamation
#   chromium     the browser the web test drives headless through our own DevTools client
#                (tests/web/chromium.mjs, node's standard library only: no browser download, no npm)
# node comes with emscripten (which runs its JavaScript passes with it); a machine that brings its
# own node keeps it.
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
# Debian's source packages: the deb-src lines and dpkg-dev.
"$(dirname "$0")/deb_src.sh"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "web setup: installing$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
