#!/usr/bin/env bash
# Prints the browser page's sizes (gzip, first visit and .wasm), its title time and its frame rate
# on the title, measured in headless Chromium; exits non-zero when a size or the title time misses
# its goal; then where the title's frame time goes. Builds the page first unless given a built
# folder: tools/web-measure.sh [build/web [--frames]]   (--frames: the frame figures alone)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build/web}
if [ $# -eq 0 ]; then bash tools/web.sh; fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
fi
exec node tools/web-measure.js "$folder" "${@:2}"
