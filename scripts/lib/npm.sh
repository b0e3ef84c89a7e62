# Sourced: npm_ci_if_changed <dir> installs the Node project's packages with `npm ci` when
# node_modules is missing or its lock file changed since the last install (a hash of
# package-lock.json is kept in node_modules/.lock-hash), so an old node_modules is never used.
npm_ci_if_changed() {
  local dir=$1 lock_hash
  [ -f "$dir/package-lock.json" ] || return 0
  lock_hash=$(sha256sum "$dir/package-lock.json" | cut -d' ' -f1)
  if [ -f "$dir/node_modules/.lock-hash" ] && [ "$(cat "$dir/node_modules/.lock-hash")" = "$lock_hash" ]; then
    return 0
  fi
  echo "npm: installing the packages of $dir (package-lock.json is new or changed)"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  mkdir -p "$dir/node_modules"  # a project without dependencies gets none from npm ci
  echo "$lock_hash" >"$dir/node_modules/.lock-hash"
}
