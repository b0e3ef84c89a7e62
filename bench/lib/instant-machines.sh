# Sourced by the benchmarks that run on the sample machines with instant tools (the compiled
# stand-in, scripts/instant-machines.sh): makes them in a temporary folder, $instant_machines
# (<machine>/bin holds the tools), removed when the script exits. Needs $BUILD.
instant_machines=$(mktemp -d)
trap 'rm -rf "$instant_machines"' EXIT
BUILD=$BUILD bash scripts/instant-machines.sh "$instant_machines" >/dev/null
