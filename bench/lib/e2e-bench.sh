# Sourced by the benchmarks that drive the real station through tests/e2e:
#   run_e2e_bench <name> [--instant] <tool under tests/e2e/tools> [arguments...]
# Checks the build, with --instant presents the sample machines with instant tools (the
# compiled stand-in), installs the e2e packages when their lock file changed, and runs the tool.
run_e2e_bench() {
  local name=$1 instant=0 machines=""
  shift
  if [ "${1:-}" = --instant ]; then instant=1; shift; fi
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  cd "$root"
  export BUILD=${BUILD:-build}
  [ -x "$BUILD/kelvra" ] || { echo "$name: $BUILD/kelvra is missing: run make build" >&2; return 1; }
  if [ $instant = 1 ]; then
    machines=$(mktemp -d)
    trap "rm -rf '$machines'" EXIT
    bash scripts/instant-machines.sh "$machines" >/dev/null
    export KELVRA_MACHINES_DIR=$machines
  fi
  . scripts/lib/npm.sh
  npm_ci_if_changed tests/e2e
  (cd tests/e2e && node "tools/$1" "${@:2}")
}
