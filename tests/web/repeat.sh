#!/usr/bin/env bash
# Runs the browser tests N times in a row (default 20) on two cores that two busy loops load as
# well, as a loaded two-core machine would, and says how many runs passed:
#   tests/web/repeat.sh [N] [cores]      (cores default 0,1; logs in $TMPDIR/web-repeat.*)
set -euo pipefail
cd "$(dirname "$0")"
runs=${1:-20}
cores=${2:-0,1}
logs=$(mktemp -d "${TMPDIR:-/tmp}/web-repeat.XXXXXX")
npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null
busy=()
for _ in 1 2; do
  taskset -c "$cores" sh -c 'while :; do :; done' &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null || true' EXIT
passed=0
for run in $(seq "$runs"); do
  start=$SECONDS
  if taskset -c "$cores" node --test --test-concurrency=1 --test-reporter=spec ./*.test.js >"$logs/run-$run.log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run: passed ($((SECONDS - start)) s)"
  else
    echo "run $run: FAILED ($((SECONDS - start)) s), $logs/run-$run.log:"
    grep -E "✖|Error|waited" "$logs/run-$run.log" | head -n 8 || true
  fi
done
echo "$passed passed, $((runs - passed)) failed"
[ "$passed" -eq "$runs" ]
