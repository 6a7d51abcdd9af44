#!/usr/bin/env bash
# The browser test of the web build (part of ./scripts/test.sh): builds it with
# ./scripts/web.sh, installs Debian's chromium and the test's npm packages (playwright-core,
# as pinned in web/test/package-lock.json), then runs web/test/browser.test.mjs.
#   ./scripts/web_test.sh           build and test
#   ./scripts/web_test.sh --bench   build and run the web benchmark instead (BENCHMARKS.md)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v chromium >/dev/null && [ -z "${CHROMIUM:-}" ]; then
  source scripts/packages.sh
  install_missing prowl-web chromium
fi
./scripts/web.sh --build-only
(cd web/test && npm ci --no-audit --no-fund --loglevel=error)
cd web/test
if [ "${1:-}" = "--bench" ]; then
  exec node bench.mjs
fi
exec node --test --test-reporter=tap browser.test.mjs
