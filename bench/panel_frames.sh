#!/usr/bin/env bash
# The shelf panel as a person meets it, on a virtual display of its own: the real tuckbay on a simulated
# Mac with 200, 1,000 and 2,000 status items; a click on Tuckbay's item in the menu bar, timed to the
# panel's first frame with its items (the first opening, then later ones), and a digit typed into its
# search field and erased again, each timed to the frame that shows the changed list. The pixels are
# read by build/bin/panel_frames (bench/panel_frames.cpp says how a frame is told).
#   bench/panel_frames.sh [build folder]      COUNTS="200 1000 2000" OPENINGS=6 KEYSTROKES=20 by default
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

# "median worst" of the numbers on standard input.
summary() { sort -n | awk '{v[NR] = $1} END {printf "%7.1f %7.1f", v[int((NR + 1) / 2)], v[NR]}'; }

printf '%6s  %-26s %-26s %-26s\n' "" "first opening" "later openings" "keystroke in the search"
printf '%6s  %-26s %-26s %-26s\n' items "first  settled" "first  settled (med/worst)" "first  settled (med/worst)"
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
  first=$(awk '$1 == "open" && $2 == 1 {printf "%7.1f %7.1f", $3, $4}' "$work/times-$count")
  later_first=$(awk '$1 == "open" && $2 > 1 {print $3}' "$work/times-$count" | summary)
  later_settled=$(awk '$1 == "open" && $2 > 1 {print $4}' "$work/times-$count" | summary)
  key_first=$(awk '$1 == "key" {print $3}' "$work/times-$count" | summary)
  key_settled=$(awk '$1 == "key" {print $4}' "$work/times-$count" | summary)
  printf '%6d  %s ms   %s / %s   %s / %s\n' "$count" "$first" "$later_first" "$later_settled" "$key_first" \
    "$key_settled"
  cp "$work/times-$count" "${RAW_TIMES_DIR:-$work}/panel-times-$count.txt" 2>/dev/null || true
done
