#!/usr/bin/env bash
# Adds the link for a tool to a sample machine: scripts/new-sample-tool.sh <machine> <tool>...
set -euo pipefail
cd "$(dirname "$0")/../samples/machines/$1"
shift
mkdir -p bin outputs expected
for tool in "$@"; do ln -sfn ../../../tool-stub "bin/$tool"; done
