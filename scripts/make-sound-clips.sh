#!/usr/bin/env bash
# Makes the station's sound clips from Debian tools (espeak-ng speaking Mandarin, sox
# placing the voice on one channel and synthesising the stereo piece, lame encoding
# MP3) into web/public/audio:
#   m_stereo.mp3                 a stereo piece of about 101 s, 192 kbit/s, 44.1 kHz
#   left/<d>_left.mp3            the digit d said on the left channel (0-6, 8, 9)
#   right/<d>_right.mp3          the same on the right channel
#   left/m_left.mp3, right/m_right.mp3   "左声道" / "右声道" on their channel
# The outputs are committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-web/public/audio}
voice=cmn
for tool in espeak-ng sox lame; do
  command -v "$tool" >/dev/null || { echo "make-sound-clips: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
espeak-ng --voices="$voice" | grep -q " $voice " || { echo "make-sound-clips: espeak-ng has no $voice voice" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/left" "$out/right"

# Speech as 44.1 kHz mono with the silence around it trimmed, a short fade at each end.
say() {  # text wav
  espeak-ng -v "$voice" -s 190 -w "$work/raw.wav" "$1"
  sox "$work/raw.wav" -r 44100 -b 16 "$work/trimmed.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  # Short syllables are padded to about 0.45 s, so every clip lasts 0.4 to 0.7 s.
  local pad
  pad=$(soxi -D "$work/trimmed.wav" | awk '{ p = (0.45 - $1) / 2; if (p < 0.05) p = 0.05; printf "%.3f", p }')
  sox "$work/trimmed.wav" "$2" fade t 0.01 0 0.02 norm -1 pad "$pad" "$pad"
}
# The mono clip on one channel of a stereo MP3: channel 1 = left, 2 = right.
place() {  # wav channel mp3
  if [ "$2" = 1 ]; then sox "$1" -c 2 "$work/placed.wav" remix 1 0; else sox "$1" -c 2 "$work/placed.wav" remix 0 1; fi
  lame --quiet --noreplaygain -b 128 -q 2 "$work/placed.wav" "$3"
}

digits=(零 一 二 三 四 五 六 七 八 九)
for d in 0 1 2 3 4 5 6 8 9; do
  say "${digits[$d]}" "$work/$d.wav"
  place "$work/$d.wav" 1 "$out/left/${d}_left.mp3"
  place "$work/$d.wav" 2 "$out/right/${d}_right.mp3"
done
say "左声道" "$work/m_left.wav"
place "$work/m_left.wav" 1 "$out/left/m_left.mp3"
say "右声道" "$work/m_right.wav"
place "$work/m_right.wav" 2 "$out/right/m_right.mp3"

# The stereo piece: a slow chord progression, each chord's notes spread between the two
# channels, with a spoken "立体声" at the start; 101 s in all.
say "立体声" "$work/title.wav"
sox "$work/title.wav" -c 2 "$work/title2.wav" pad 0 0.5
chords=("C4 E4 G4 C5" "A3 C4 E4 A4" "F3 A3 C4 F4" "G3 B3 D4 G4")
pieces=()
# One plucked note, 4 s, mono.
note() {  # name wav
  sox -n -r 44100 -b 16 -c 1 "$2" synth 4 pluck "$1" fade 0.02 4 1.5 vol 0.4
}
for i in $(seq 0 24); do
  read -r n1 n2 n3 n4 <<<"${chords[$((i % 4))]}"
  for n in "$n1" "$n2" "$n3" "$n4"; do [ -f "$work/note-$n.wav" ] || note "$n" "$work/note-$n.wav"; done
  sox -m "$work/note-$n1.wav" "$work/note-$n3.wav" "$work/l$i.wav"
  sox -m "$work/note-$n2.wav" "$work/note-$n4.wav" "$work/r$i.wav"
  sox -M "$work/l$i.wav" "$work/r$i.wav" "$work/chord$i.wav"
  pieces+=("$work/chord$i.wav")
done
sox "$work/title2.wav" "${pieces[@]}" "$work/stereo.wav" trim 0 101 fade 0 101 2
lame --quiet --noreplaygain -b 192 -q 2 "$work/stereo.wav" "$out/m_stereo.mp3"
echo "make-sound-clips: clips written to $out"
