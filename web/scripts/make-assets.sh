#!/usr/bin/env bash
# Regenerates the station's logo in public/ (needs ImageMagick). The sound clips in
# public/audio come from scripts/make-sound-clips.sh.
set -euo pipefail
cd "$(dirname "$0")/../public"

convert -size 512x512 xc:none -fill '#3F8CFF' -draw 'roundrectangle 0,0 511,511 96,96' \
  -fill white -font DejaVu-Sans-Bold -pointsize 300 -gravity center -annotate +0+10 'K' \
  -strip logo512.png
