#!/usr/bin/env bash
# Fuzzes one parser of outside input with libFuzzer (plus ASan and UBSan) for SECONDS seconds
# and prints the figures: executions, time, rate, crashes. Crashing inputs land in
# build-fuzz/crashes/TARGET/; the corpus grows in build-fuzz/corpus/TARGET/.
# Usage: bench/fuzz.sh TARGET SECONDS      TARGET: prefs_file | script_reader | command_line | style_code
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: bench/fuzz.sh TARGET SECONDS   (TARGET: prefs_file, script_reader, command_line, style_code)" >&2
  exit 2
fi
target=$1 seconds=$2
if [ ! -f "$GROVE_ROOT/bench/fuzz/$target.cpp" ]; then
  echo "bench/fuzz.sh: no fuzz target '$target' (see bench/fuzz/)" >&2
  exit 2
fi
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}" "${GROVE_FUZZ_PACKAGES[@]}"

tree=$GROVE_ROOT/build-fuzz
cmake -S "$GROVE_ROOT" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DGROVE_FUZZ=ON >/dev/null
cmake --build "$tree" --target "fuzz_$target" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

corpus=$tree/corpus/$target crashes=$tree/crashes/$target
mkdir -p "$corpus" "$crashes"
seeds=("$GROVE_ROOT/bench/fuzz/seeds/$target")
[ "$target" = script_reader ] && seeds+=("$GROVE_ROOT/tests/e2e")
# Preference files are allowed to be large (deep nesting hides there); script lines and
# arguments are short.
maxlen=8192
[ "$target" = prefs_file ] && maxlen=200000
log=$tree/$target.log
set +e
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$tree/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len="$maxlen" -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" >"$log" 2>&1
code=$?
set -e
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
found=$(find "$crashes" -type f | wc -l)
echo "fuzz $target: ${execs:-0} executions in ${seconds} s (${rate:-0}/s), corpus $(ls "$corpus" | wc -l) inputs, $found crashing inputs in $crashes"
if [ $code -ne 0 ]; then
  grep -m5 -E "ERROR|SUMMARY|Test unit written" "$log" || true
  echo "fuzz $target: stopped with exit code $code (full output in $log)"
  exit 1
fi
