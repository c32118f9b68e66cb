#!/bin/sh
# The browser test: builds the page with the test's deployment (its servers behind the page's own
# loopback origin) and plays it in Debian's chromium through tests/web/chromium.mjs (no npm).
# Screenshots go to build-web/browser-test/.
set -eu
cd "$(dirname "$0")/../.."
# With the measuring hooks, so tests/web/bench.mjs can use the same page.
WEB_DEPLOYMENT="$PWD/tests/web/deployment.json" ./scripts/web.sh -DBUZZPAW_WEB_BENCH=ON
# The test gives itself 4 minutes; this bounds the whole run should the browser hang.
timeout -k 10 420 node --test tests/web/browser.test.mjs
