#!/usr/bin/env bash
# Regenerates the station's own static assets in public/: the logo and the three
# sound files of the speaker test (a left-only, a right-only and a stereo tone).
# Needs ImageMagick, sox and lame.
set -euo pipefail
cd "$(dirname "$0")/../public"
mkdir -p audio/left audio/right
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 512x512 xc:none -fill '#3F8CFF' -draw 'roundrectangle 0,0 511,511 96,96' \
  -fill white -font DejaVu-Sans-Bold -pointsize 300 -gravity center -annotate +0+10 'K' \
  -strip logo512.png

# 3 s melody-like tone sequence; channel gains make left, right and stereo versions.
sox -n -r 44100 -c 1 "$tmp/tone.wav" synth 1 sine 523.25 synth 1 sine 659.25 : synth 1 sine 783.99 : synth 1 sine 659.25 fade 0.02 0 0.05 gain -6
sox "$tmp/tone.wav" "$tmp/left.wav" remix 1 0
sox "$tmp/tone.wav" "$tmp/right.wav" remix 0 1
sox "$tmp/tone.wav" "$tmp/stereo.wav" remix 1 1
lame --quiet -b 64 "$tmp/left.wav" audio/left/m_left.mp3
lame --quiet -b 64 "$tmp/right.wav" audio/right/m_right.mp3
lame --quiet -b 64 "$tmp/stereo.wav" audio/m_stereo.mp3
