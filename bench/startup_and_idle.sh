#!/usr/bin/env bash
# Tuckbay against the least Qt Widgets program that shows a window (bench/reference_window.cpp), on a
# virtual display of its own: the time from launch to the window shown (median of 5 starts), the peak
# resident memory once idle, and the CPU used over a minute of idling with the shelf closed.
#   bench/startup_and_idle.sh [build folder]      IDLE_SECONDS=60 by default
set -euo pipefail
build=${1:-build}
idle=${IDLE_SECONDS:-60}
tuckbay=("$build/bin/tuckbay" --report-shown)
reference=("$build/bin/reference_window")

work=$(mktemp -d)
exec 3< <(Xvfb -displayfd 1 -screen 0 1512x982x24 -nolisten tcp 2>/dev/null)
read -r number <&3
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
xserver=$!
trap 'kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT

# A data folder whose onboarding is done, so that only the status item shows.
fresh_data() {
  local data
  data=$(mktemp -d -p "$work")
  mkdir -p "$data/Tuckbay"
  python3 - "$data/Tuckbay/shelves.json" <<'PY'
import json, sys
layout = json.load(open("scenarios/default.json"))["layoutFile"]
layout["settings"]["hasCompletedOnboarding"] = True
json.dump(layout, open(sys.argv[1], "w"))
PY
  echo "$data"
}

# Starts a program and waits until it says "shown": its pid in $pid, the milliseconds it took in $ms.
start() {
  local t0 t1 line
  t0=$(date +%s%N)
  coproc program { exec "$@" 2>/dev/null; }
  pid=$program_PID
  read -r line <&"${program[0]}"
  t1=$(date +%s%N)
  ms=$(((t1 - t0) / 1000000))
}

stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; }

median_start() {
  local times=() data
  for _ in 1 2 3 4 5; do
    if [ "$1" = tuckbay ]; then data=$(fresh_data); start "${tuckbay[@]}" --data-dir "$data"; else start "${reference[@]}"; fi
    times+=("$ms")
    stop
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

# Nanoseconds on a CPU of all a process's threads (the scheduler's own count: clock ticks are 10 ms, too
# coarse for a minute of idling), and its peak resident kilobytes.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

idle_figures() { # -> "cpu_percent peak_kb"
  local before after
  sleep 5 # the first refresh and sync settle
  before=$(cpu_ns "$pid")
  sleep "$idle"
  after=$(cpu_ns "$pid")
  echo "$(awk -v d=$((after - before)) -v s="$idle" 'BEGIN {printf "%.4f", d / 1e9 / s * 100}') $(peak_kb "$pid")"
}

ref_start=$(median_start reference)
tb_start=$(median_start tuckbay)

start "${reference[@]}"
read -r ref_cpu ref_kb <<<"$(idle_figures)"
stop
data=$(fresh_data)
start "${tuckbay[@]}" --data-dir "$data"
read -r tb_cpu tb_kb <<<"$(idle_figures)"
stop

printf '%-34s %12s %12s %8s\n' "" reference tuckbay ratio
awk -v r="$ref_start" -v t="$tb_start" 'BEGIN {printf "%-34s %10d ms %10d ms %8.2f   (aim: at most 1.3)\n", "start to window shown (median of 5)", r, t, t / r}'
awk -v r="$ref_kb" -v t="$tb_kb" 'BEGIN {printf "%-34s %9.1f MiB %9.1f MiB %8.2f   (aim: at most 1.5)\n", "peak resident memory when idle", r / 1024, t / 1024, t / r}'
printf '%-34s %11s%% %11s%%            (aim: tuckbay at most 0.02 %%)\n' "CPU over ${idle} s of idle" "$ref_cpu" "$tb_cpu"
