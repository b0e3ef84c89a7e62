#!/usr/bin/env bash
# Writes the golden reply of commands on a sample machine from the current build:
#   scripts/record-golden.sh <machine> <command>...
# The name "report" writes expected/report/summary.txt and summary.json, the output of
# `kelvra-cli report` and `kelvra-cli report --json` (times set to 0).
# Review the diff before committing: the goldens pin what the station must answer.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
machine=$1
shift
bin=$PWD/samples/machines/$machine/bin
expected=samples/machines/$machine/expected
resources=$(mktemp -d)
trap 'rm -rf "$resources"' EXIT
mkdir -p "$expected"
cli() {
  PATH="$bin:/usr/local/bin:/usr/bin:/bin" KELVRA_TOOL_DIR="$bin" KELVRA_RESOURCE_DIR="$resources" \
    "$BUILD/kelvra-cli" "$@" 2>/dev/null
}
for command in "$@"; do
  if [ "$command" = report ]; then
    mkdir -p "$expected/report"
    cli report >"$expected/report/summary.txt"
    cli report --json | python3 -c '
import json, sys
report = json.load(sys.stdin)
report["totalMs"] = 0
for entry in report["replies"].values():
    entry["timeMs"] = 0
print(json.dumps(report, indent=2, ensure_ascii=False))' >"$expected/report/summary.json"
  else
    cli invoke "$command" >"$expected/$command.json"
  fi
done
