#!/usr/bin/env bash
# Demo: presents a sample machine to the back end and prints the reply of every command
# recorded for it (samples/machines/<machine>/expected/). The windowed station replaces this
# once the window shell is built.
set -euo pipefail
cd "$(dirname "$0")/.."
machine=${1:-intel-t2-mbp16}
dir="$PWD/samples/machines/$machine"
[ -d "$dir" ] || { echo "no sample machine $machine (see samples/machines/)" >&2; exit 1; }
resources=$(mktemp -d)
trap 'rm -rf "$resources"' EXIT
for golden in "$dir"/expected/*.json; do
  command=$(basename "$golden" .json)
  echo "== $command"
  PATH="$dir/bin:$PATH" KELVRA_TOOL_DIR="$dir/bin" KELVRA_RESOURCE_DIR="$resources" \
    build/kelvra-cli invoke "$command" 2>/dev/null || echo "(rejected)"
done
