#!/usr/bin/env bash
# Tuckbay against the least Qt Widgets program that shows a window (bench/reference_window.cpp), on a
# virtual display of its own: the time from launch to the window shown (median of 5 starts), the peak
# resident memory once idle, and the CPU used over a minute of idling with the shelf closed: without rules,
# with rules on what the desktop tells by its events, and with a command rule as well.
#   bench/startup_and_idle.sh [build folder]      IDLE_SECONDS=60 by default
set -euo pipefail
build=${1:-build}
idle=${IDLE_SECONDS:-60}
tuckbay=("$build/bin/tuckbay" --report-shown)
reference=("$build/bin/reference_window")

work=$(mktemp -d)
# One server for every run, which never resets: by default Xvfb resets when its last client leaves, and
# the next program to connect waits until that reset is over, so a start that followed another closely
# would be timed with the reset in it: the reference's starts, which follow one another at once, paid it,
# and Tuckbay's, each after its data folder has been written, mostly did not.
exec 3< <(Xvfb -displayfd 1 -noreset -screen 0 1512x982x24 -nolisten tcp 2>/dev/null)
read -r number <&3
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
xserver=$!
trap 'kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT

# A data folder whose onboarding is done, so that only the status item shows; with "watching", every item
# carries a rule on what the desktop tells by its events, with "command" also one that runs a command.
fresh_data() {
  local data
  data=$(mktemp -d -p "$work")
  mkdir -p "$data/Tuckbay"
  python3 - "$data/Tuckbay/shelves.json" "${1:-}" <<'PY'
import json, sys
layout = json.load(open("scenarios/default.json"))["layoutFile"]
layout["settings"]["hasCompletedOnboarding"] = True
watching = [
    {"kind": "ownApplicationFrontmost"},
    {"kind": "applicationRunning", "bundleIdentifier": "com.example.cloudsync"},
    {"kind": "batteryBelow", "batteryPercent": 20},
    {"kind": "onBatteryPower"},
    {"kind": "networkInterfaceUp", "interfaceName": "utun3"},
    {"kind": "focusModeOn", "focusMode": ""},
    {"kind": "timeOfDay", "startMinute": 540, "endMinute": 1020},
]
command = [{"kind": "commandSucceeds", "command": ["true"], "intervalSeconds": 10}]
if sys.argv[2]:
    layout["schemaVersion"] = 3
    for assignment in layout["assignments"].values():
        assignment["rule"] = {"match": "any", "conditions": watching + (command if sys.argv[2] == "command" else [])}
json.dump(layout, open(sys.argv[1], "w"))
PY
  echo "$data"
}

# Starts a program and waits until it says "shown": its pid in $pid, the milliseconds it took in $ms.
start() {
  local t0 t1 line
  settle_server
  t0=$(date +%s%N)
  coproc program { exec "$@" 2>/dev/null; }
  pid=$program_PID
  read -r line <&"${program[0]}"
  t1=$(date +%s%N)
  ms=$(((t1 - t0) / 1000000))
}

stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; }

# Every start finds the server in the same state: whatever the last program left (its windows, its
# disconnection) dealt with. A client's round trip is answered only after the server has done that.
settle_server() { xdpyinfo >/dev/null; }

median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }

# The two programs' starts take turns, so that a busy moment of the machine falls on both alike.
ref_times=() tb_times=()
for _ in 1 2 3 4 5; do
  start "${reference[@]}"
  ref_times+=("$ms")
  stop
  data=$(fresh_data)
  start "${tuckbay[@]}" --data-dir "$data"
  tb_times+=("$ms")
  stop
done
ref_start=$(median "${ref_times[@]}")
tb_start=$(median "${tb_times[@]}")

# Nanoseconds on a CPU of the whole process: its threads that still run and those that have ended. A sum
# over /proc/PID/task/* leaves out a thread that ends during the idle minute, and the utime and stime of
# /proc/PID/stat, which count it, come in 10 ms ticks, too coarse for a minute of idling (one tick is
# 0.017 %). The kernel's CPU clock of the process counts the same in nanoseconds; its id for a pid is
# (~pid << 3) | 2 (CPUCLOCK_SCHED of the whole process), as clock_getcpuclockid(3) makes it.
cpu_ns() { python3 -c 'import sys, time; print(time.clock_gettime_ns((~int(sys.argv[1]) << 3) | 2))' "$1"; }
# Peak resident kilobytes.
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

idle_figures() { # -> "cpu_percent peak_kb"
  local before after
  sleep 5 # the first refresh and sync settle
  before=$(cpu_ns "$pid")
  sleep "$idle"
  after=$(cpu_ns "$pid")
  echo "$(awk -v d=$((after - before)) -v s="$idle" 'BEGIN {printf "%.4f", d / 1e9 / s * 100}') $(peak_kb "$pid")"
}

start "${reference[@]}"
read -r ref_cpu ref_kb <<<"$(idle_figures)"
stop
data=$(fresh_data)
start "${tuckbay[@]}" --data-dir "$data"
read -r tb_cpu tb_kb <<<"$(idle_figures)"
stop
data=$(fresh_data watching)
start "${tuckbay[@]}" --data-dir "$data"
read -r watching_cpu _ <<<"$(idle_figures)"
stop
data=$(fresh_data command)
start "${tuckbay[@]}" --data-dir "$data"
read -r command_cpu _ <<<"$(idle_figures)"
stop

printf '%-34s %12s %12s %8s\n' "" reference tuckbay ratio
awk -v r="$ref_start" -v t="$tb_start" 'BEGIN {printf "%-34s %10d ms %10d ms %8.2f   (aim: at most 1.3)\n", "start to window shown (median of 5)", r, t, t / r}'
awk -v r="$ref_kb" -v t="$tb_kb" 'BEGIN {printf "%-34s %9.1f MiB %9.1f MiB %8.2f   (aim: at most 1.5)\n", "peak resident memory when idle", r / 1024, t / 1024, t / r}'
printf '%-34s %11s%% %11s%%            (aim: tuckbay at most 0.02 %%)\n' "CPU over ${idle} s of idle" "$ref_cpu" "$tb_cpu"
printf '%-34s %12s %11s%%            (aim: as without rules)\n' "  with rules on desktop events" "" "$watching_cpu"
printf '%-34s %12s %11s%%            (a command every 10 s)\n' "  with a command rule as well" "" "$command_cpu"
