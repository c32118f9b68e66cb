#!/bin/sh
# The browser test: builds the page with the test's deployment (its servers behind the page's own
# loopback origin), installs the pinned playwright-core, and plays the page in Debian's chromium.
# Screenshots go to build-web/browser-test/.
set -eu
cd "$(dirname "$0")/../.."
WEB_DEPLOYMENT="$PWD/tests/web/deployment.json" ./scripts/web.sh
cd tests/web
npm ci --no-fund --no-audit --loglevel=error
node --test browser.test.mjs
