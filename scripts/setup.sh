#!/bin/sh
# Installs the Debian packages the project builds and tests with. Quick when all is present.
# librecast-dev: Recast/Detour, the navigation mesh and path-finding agent of the follower actor.
# libzip: the web layer's asset bundles are zip archives of content files.
# python3 and openssl: the reference server of the network tests (tools/refserver) and its test
# certificate, made at test time.
# default-jdk-headless: javac builds the Android host classes and libjvm runs them in the tests of
# the Java bridge (CI must have it; without it those tests say they were skipped).
set -eu
PACKAGES="cmake ninja-build g++ pkg-config git
libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
libsqlite3-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
libgtest-dev libgmock-dev libbenchmark-dev
librecast-dev libzip-dev python3 openssl
fonts-noto-cjk fonttools sox xvfb xauth
default-jdk-headless"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
