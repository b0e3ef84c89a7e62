#!/usr/bin/env bash
# Writes the golden reply of commands on a sample machine from the current build:
#   scripts/record-golden.sh <machine> <command>...
# Review the diff before committing: the goldens pin what the station must answer.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
machine=$1
shift
bin=$PWD/samples/machines/$machine/bin
resources=$(mktemp -d)
trap 'rm -rf "$resources"' EXIT
mkdir -p "samples/machines/$machine/expected"
for command in "$@"; do
  PATH="$bin:/usr/local/bin:/usr/bin:/bin" KELVRA_TOOL_DIR="$bin" KELVRA_RESOURCE_DIR="$resources" \
    "$BUILD/kelvra-cli" invoke "$command" 2>/dev/null >"samples/machines/$machine/expected/$command.json"
done
