#!/usr/bin/env bash
# Demo: presents a sample machine to kelvra-cli and prints every reply.
set -euo pipefail
cd "$(dirname "$0")/.."
machine=${1:-intel-t2-mbp16}
bin="$PWD/samples/machines/$machine/bin"
resources=$(mktemp -d)
for command in $(build/kelvra-cli list 2>/dev/null || echo set_log); do
  echo "== $command"
  PATH="$bin:$PATH" KELVRA_TOOL_DIR="$bin" KELVRA_RESOURCE_DIR="$resources" build/kelvra-cli invoke "$command" 2>/dev/null || true
done
