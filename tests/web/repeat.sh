#!/usr/bin/env bash
# Runs the browser tests N times in a row (default 20) on two cores that two busy loops load as
# well, as a loaded two-core machine would, and says how many runs passed and how often each test
# did:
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
# Each test's own tally over the runs: how often it passed (the reporter's closing list of the
# failed ones is left out).
for log in "$logs"/run-*.log; do sed '/failing tests:/q' "$log"; done | sed -n 's/^ *\([✔✖]\) \(.*\) ([0-9.]*ms)$/\1 \2/p' | sort | uniq -c |
  awk '{ mark = $2; $1 = $1; count = $1; sub(/^[0-9]+ [^ ]+ /, ""); entry = (mark == "✔" ? "passed " : "FAILED ") count
         if ($0 in tally) entry = tally[$0] ", " entry
         tally[$0] = entry }
       END { for (name in tally) print "  " name ": " tally[name] }' | sort
[ "$passed" -eq "$runs" ]
