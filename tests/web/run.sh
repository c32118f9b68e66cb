#!/bin/sh
# The browser test: builds the page with the test's deployment (its servers behind the page's own
# loopback origin), installs the pinned playwright-core, and plays the page in Debian's chromium.
# Screenshots go to build-web/browser-test/.
set -eu
cd "$(dirname "$0")/../.."
# With the measuring hooks, so tests/web/bench.mjs can use the same page.
WEB_DEPLOYMENT="$PWD/tests/web/deployment.json" ./scripts/web.sh -DBUZZPAW_WEB_BENCH=ON
cd tests/web
# playwright-core comes from the npm registry. A machine that cannot reach it at all (a bare root
# without the network's certificate authority fails every TLS request to it) skips the browser run
# with a line saying so, after the page is built; any other failure of the install fails the test.
if ! npm ci --no-fund --no-audit --loglevel=error; then
  if ! npm ping --loglevel=silent >/dev/null 2>&1; then
    echo "web test: SKIPPED the browser run: the npm registry cannot be reached from here, so playwright-core cannot be installed (the page was built)"
    exit 0
  fi
  exit 1
fi
node --test browser.test.mjs
