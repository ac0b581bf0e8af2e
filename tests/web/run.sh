#!/usr/bin/env bash
# The browser tests: installs their DevTools client (playwright-core, pinned by package-lock.json;
# it drives the system's Chromium and downloads no browser), then runs them one file at a time
# against build/web/ (or the folder GLOAMWHIRL_WEB_DIR names; GLOAMWHIRL_CHROMIUM names another
# Chromium). Arguments go to node's test runner (for example --test-name-pattern=reload).
set -euo pipefail
cd "$(dirname "$0")"
npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null
exec node --test --test-concurrency=1 --test-reporter=spec "$@" ./*.test.js
