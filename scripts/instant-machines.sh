#!/usr/bin/env bash
# Makes copies of the sample machines whose tools answer without a shell start (the
# compiled stand-in, build/kelvra-tool-stub) for runs that need instant tools:
#   scripts/instant-machines.sh OUT_FOLDER        (BUILD: build folder, default build)
# OUT_FOLDER/<machine>/ then holds bin/ (links to the stand-in) and links to the machine's
# recorded outputs/ and expected/ replies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: scripts/instant-machines.sh OUT_FOLDER}
stub=$(realpath -m "${BUILD:-$root/build}")/kelvra-tool-stub
[ -x "$stub" ] || { echo "instant-machines: $stub is missing: build first (make build)" >&2; exit 1; }
for machine in "$root"/samples/machines/*/; do
  name=$(basename "$machine")
  mkdir -p "$out/$name/bin"
  for tool in "$machine"bin/*; do ln -sfn "$stub" "$out/$name/bin/$(basename "$tool")"; done
  ln -sfn "${machine}outputs" "$out/$name/outputs"
  [ -d "${machine}expected" ] && ln -sfn "${machine}expected" "$out/$name/expected"
done
echo "$out"
