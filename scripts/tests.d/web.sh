#!/usr/bin/env bash
# Front-end tests (Vitest, fake platform and the running gateway stand-in) and the
# stand-in's own tests.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/lib/npm.sh
for dir in web tools/gateway-sim; do
  [ -f "$dir/package.json" ] || continue
  npm_ci_if_changed "$dir"
  echo "-- npm test in $dir"
  (cd "$dir" && npm test)
done

# The size budget of the built front end (make test builds web/dist first).
if [ -f web/dist/index.html ]; then
  echo "-- bundle size"
  (cd web && npm run --silent size)
fi
