#!/usr/bin/env bash
# A sanitizer run: builds the test programs instrumented, in a build folder of the run's own, and runs
# them; the first report ends the run with a non-zero status. docs/sanitizers.md says what each covers.
#
#   scripts/sanitizer-run.sh thread    ThreadSanitizer, in build-tsan
#   scripts/sanitizer-run.sh address   AddressSanitizer with LeakSanitizer and UndefinedBehaviorSanitizer,
#                                      in build-asan
#
# JOBS (default: the processors) sets the build's parallelism; a ccache found on PATH is used.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

case "${1:-}" in
thread)
  build=build-tsan
  sanitizers=thread
  # Every program on Tuckbay's worker threads, `tuckbay` under X among them.
  programs=(tuckbay_sim_tests tuckbay_core_tests tuckbay_scenario_tests tuckbay_e2e_tests tuckbay_app_tests
    tuckbay_x11_tests)
  # The programs the tests start (tuckbay-sim, tuckbay) inherit these and run instrumented too, hence the
  # absolute path.
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan-suppressions.txt"
  ;;
address)
  build=build-asan
  sanitizers=address,undefined
  programs=(tuckbay_sim_tests tuckbay_core_tests tuckbay_scenario_tests tuckbay_e2e_tests tuckbay_app_tests
    tuckbay_ui_tests tuckbay_tuckbay_tests tuckbay_x11_tests)
  export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan-suppressions.txt"
  export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
  ;;
*)
  echo "usage: $0 thread|address" >&2
  exit 2
  ;;
esac

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUCKBAY_SANITIZE="$sanitizers" \
  -DTUCKBAY_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
# tuckbay-sim and tuckbay are started by the scenario and X tests.
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tuckbay-sim tuckbay "${programs[@]}"

# Without address randomisation where the machine allows it: the sanitizers' fixed memory layout does not
# fit around the larger randomisation recent kernels apply ("unexpected memory mapping").
unrandomised=()
if setarch "$(uname -m)" -R true 2>/dev/null; then unrandomised=(setarch "$(uname -m)" -R); fi

export QT_QPA_PLATFORM=offscreen
for program in "${programs[@]}"; do
  echo "== $program"
  "${unrandomised[@]}" "$build/bin/$program"
done
