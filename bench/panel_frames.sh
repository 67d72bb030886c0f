#!/usr/bin/env bash
# The shelf panel as a person meets it, on a virtual display of its own: the real tuckbay on a simulated
# Mac with 200, 1,000 and 2,000 status items; a click on Tuckbay's item in the menu bar, timed to the
# panel's first frame with its items (the first opening, then later ones), and a digit typed into its
# search field and erased again, each timed to the frame that shows the changed list. The pixels are
# read by build/bin/panel_frames (bench/panel_frames.cpp says how a frame is told).
#   bench/panel_frames.sh [build folder]      COUNTS="200 1000 2000" OPENINGS=6 KEYSTROKES=20 by default
# RAW_TIMES=DIR keeps each run's measurements there; PANEL_FRAMES_PICTURES=DIR every picture seen.
set -euo pipefail
build=${1:-build}
counts=${COUNTS:-200 1000 2000}
openings=${OPENINGS:-6}
keystrokes=${KEYSTROKES:-20}

work=$(mktemp -d)
# One server that never resets, so that no run waits on a reset after the last one.
exec 3< <(Xvfb -displayfd 1 -noreset -screen 0 1512x982x24 -nolisten tcp 2>/dev/null)
read -r number <&3
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
xserver=$!
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT

# Where Tuckbay's item sits in the menu bar of this scenario: the middle of "tuckbay::trigger" in the
# headless run's menu bar, whose display is this screen's size.
trigger_point() {
  "$build/bin/tuckbay-sim" "$1" | python3 -c '
import json, sys
item = next(i for i in json.load(sys.stdin)["menuBar"] if i["id"] == "tuckbay::trigger")
assert item["shown"], "the trigger is not in the menu bar"
print(round(item["x"] + item["width"] / 2), 18)'
}

# "median / worst" of the numbers on standard input.
summary() { sort -n | awk '{v[NR] = $1} END {printf "%6.1f / %6.1f", v[int((NR + 1) / 2)], v[NR]}'; }

echo "Milliseconds from the click or key sent to the frame seen; \"drawn\" is the first frame of the panel,"
echo "\"complete\" the first that holds its final picture (the items' own icons captured, the filtered list);"
echo "median / worst of $((openings - 1)) later openings and of $((keystrokes / 2)) keys of each kind."
printf '%6s  %-16s  %-17s  %-17s  %-17s  %-17s\n' "" "first opening" "later openings" "" "typed digit" "Backspace"
printf '%6s  %-16s  %-17s  %-17s  %-17s  %-17s\n' items "drawn  complete" "drawn" "complete" "list shown" \
  "whole list shown"
for count in $counts; do
  scenario="$work/scenario-$count.json"
  python3 bench/crowded_scenario.py "$count" "$scenario"
  read -r x y <<<"$(trigger_point "$scenario")"
  data=$(mktemp -d -p "$work")
  coproc program { exec "$build/bin/tuckbay" --scenario "$scenario" --data-dir "$data" --report-shown 2>/dev/null; }
  pid=$program_PID
  read -r _ <&"${program[0]}"
  sleep 3 # Tuckbay's first discovery and hiding settle
  "$build/bin/panel_frames" "$x" "$y" "$openings" "$keystrokes" >"$work/times-$count"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  times="$work/times-$count"
  first=$(awk '$1 == "open" && $2 == 1 {printf "%6.1f %8.1f", $3, $4}' "$times")
  later_drawn=$(awk '$1 == "open" && $2 > 1 {print $3}' "$times" | summary)
  later_complete=$(awk '$1 == "open" && $2 > 1 {print $4}' "$times" | summary)
  digit=$(awk '$1 == "key" && $2 % 2 == 1 {print $4}' "$times" | summary)
  backspace=$(awk '$1 == "key" && $2 % 2 == 0 {print $4}' "$times" | summary)
  printf '%6d  %-16s  %-17s  %-17s  %-17s  %-17s\n' "$count" "$first" "$later_drawn" "$later_complete" "$digit" \
    "$backspace"
  [ -z "${RAW_TIMES:-}" ] || cp "$times" "$RAW_TIMES/panel-times-$count.txt"
done
