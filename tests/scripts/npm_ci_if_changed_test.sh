#!/usr/bin/env bash
# scripts/lib/npm.sh: npm ci runs when node_modules is missing, when it was installed from
# another lock file (even though the folder exists), and not again for the same lock file.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/project"
# A stand-in for npm: records the call and installs an empty node_modules, as `npm ci` would.
cat >"$work/bin/npm" <<'STUB'
#!/bin/sh
echo "$*" >>"$NPM_CALLS"
rm -rf node_modules
[ -n "${NPM_NO_DEPENDENCIES:-}" ] || mkdir node_modules
STUB
chmod +x "$work/bin/npm"
export PATH="$work/bin:$PATH" NPM_CALLS="$work/calls"
. "$repo/scripts/lib/npm.sh"
calls() { [ -f "$NPM_CALLS" ] && wc -l <"$NPM_CALLS" || echo 0; }
fail() { echo "FAIL: $*" >&2; exit 1; }

echo '{"lockfileVersion": 3, "packages": {"a": "1.0.0"}}' >"$work/project/package-lock.json"
npm_ci_if_changed "$work/project" >/dev/null
[ "$(calls)" = 1 ] || fail "no install without node_modules"
npm_ci_if_changed "$work/project" >/dev/null
[ "$(calls)" = 1 ] || fail "installed again for the same lock file"
echo '{"lockfileVersion": 3, "packages": {"a": "1.0.1"}}' >"$work/project/package-lock.json"
npm_ci_if_changed "$work/project" >/dev/null
[ "$(calls)" = 2 ] || fail "node_modules from an older lock file was kept"
rm "$work/project/node_modules/.lock-hash"
npm_ci_if_changed "$work/project" >/dev/null
[ "$(calls)" = 3 ] || fail "node_modules of unknown origin was kept"
grep -qx 'ci --no-audit --no-fund --loglevel=error' "$NPM_CALLS" || fail "not installed with npm ci: $(cat "$NPM_CALLS")"
mkdir "$work/no-lock"
npm_ci_if_changed "$work/no-lock" >/dev/null
[ "$(calls)" = 3 ] || fail "a project without a lock file was installed"
# A project without dependencies: npm ci makes no node_modules, the hash is kept all the same.
mkdir "$work/no-deps"
echo '{"lockfileVersion": 3, "packages": {}}' >"$work/no-deps/package-lock.json"
NPM_NO_DEPENDENCIES=1 npm_ci_if_changed "$work/no-deps" >/dev/null || fail "a project without dependencies failed"
NPM_NO_DEPENDENCIES=1 npm_ci_if_changed "$work/no-deps" >/dev/null
[ "$(calls)" = 4 ] || fail "a project without dependencies was installed again"
echo "npm_ci_if_changed: OK"
