#!/usr/bin/env bash
# Installs the station's sound clips (web/public/audio) under a resource folder's
# library/audio, where the loopback audio server serves them.
#   scripts/install-audio.sh <resource folder>   (default: $KELVRA_RESOURCE_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
resources=${1:-${KELVRA_RESOURCE_DIR:-}}
[ -n "$resources" ] || { echo "usage: scripts/install-audio.sh <resource folder>" >&2; exit 64; }
mkdir -p "$resources/library/audio"
cp -R web/public/audio/. "$resources/library/audio/"
echo "install-audio: clips installed in $resources/library/audio"
