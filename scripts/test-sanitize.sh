#!/usr/bin/env bash
# make test-sanitize: builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own folder and runs the tests there. Any report fails the run, also one from a process
# whose exit status no test looks at: each report goes to a log file, and there must be none.
# The bound tests (memory under ASan is not the program's), the fault injection (a preload
# library cannot come before ASan's runtime) and the portable launcher's check of its
# libraries (ASan's runtime is one more) run in the plain build only; so do the tests of the
# aarch64 launcher, a cross build of the plain build only.
# Usage: scripts/test-sanitize.sh [BUILD_DIR]   (default build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAUTORUN_SANITIZE=ON
cmake --build "$build" --parallel "${PARALLEL:-$(nproc)}"
logs="$PWD/$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
status=0
ctest --test-dir "$build" --output-on-failure --timeout 600 -E '^(hostile_inputs|fault_injection_.*|e2e_medium_portable_launcher|e2e_medium_aarch64_launcher|e2e_medium_machine_choice)$' || status=$?
if [ -n "$(ls -A "$logs")" ]; then
  echo "Sanitizer reports:" >&2
  for report in "$logs"/*; do echo "--- $report" >&2; cat "$report" >&2; done
  status=1
fi
exit "$status"
