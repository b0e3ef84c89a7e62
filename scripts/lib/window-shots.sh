#!/usr/bin/env bash
# The station's windows on the current X display:
#   window-shots.sh --list           prints "<label> visible|hidden" for each window
#   window-shots.sh FOLDER [PREFIX]  also writes FOLDER/PREFIX<label>.png for every visible
#                                    window and FOLDER/PREFIXscreen.png of the whole screen
# The label is the window's role, set by the shell; a hidden window has nothing to shoot.
set -uo pipefail
folder=""
prefix=""
if [ "${1:-}" != --list ]; then
  folder=$1
  prefix=${2:-}
  mkdir -p "$folder"
  import -window root "$folder/${prefix}screen.png" 2>/dev/null
fi
for id in $(xdotool search --classname '^kelvra$' 2>/dev/null); do
  label=$(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "\(.*\)"/\1/p')
  [ -n "$label" ] || continue
  if ! xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    echo "$label hidden"
  elif [ -z "$folder" ]; then
    echo "$label visible"
  else
    safe=$(printf '%s' "$label" | tr -c 'A-Za-z0-9_-' '_')
    if import -window "$id" "$folder/${prefix}${safe}.png" 2>/dev/null; then
      echo "$label visible"
    else
      echo "$label visible (screenshot failed)"
    fi
  fi
done
