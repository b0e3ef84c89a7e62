#!/usr/bin/env bash
# The main window's inspection model: one update from a full state (item rows, counts, both
# forms of the information panel, the report payload); target under 1 ms.
# Run: bash bench/web_inspection_model.sh (also part of `make bench`).
set -euo pipefail
cd "$(dirname "$0")/../web"
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
npx vitest bench --run bench/ 2>&1 | grep -vE "experimental feature|Breaking changes might"
