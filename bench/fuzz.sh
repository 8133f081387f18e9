#!/usr/bin/env bash
# Fuzzes one parser of outside input with libFuzzer (plus ASan and UBSan) for SECONDS seconds, or
# until RUNS inputs have run when RUNS is given (SECONDS then bounds the run), and prints the
# figures: executions, time, rate, crashes. Crashing and slow inputs land in
# build-fuzz/crashes/TARGET/; the corpus grows in build-fuzz/corpus/TARGET/.
# An input that takes more than a few seconds counts as a failure (a quadratic path shows so),
# and text inputs may be long enough to make one show.
# Usage: bench/fuzz.sh TARGET SECONDS [RUNS]
targets="prefs_file script_reader command_line style_code record_file date_text word_table sayings player_records text_wrap utf8_text text_input"
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
if [ $# -lt 2 ] || [ $# -gt 3 ] || ! [[ $2 =~ ^[0-9]+$ ]] || { [ $# -eq 3 ] && ! [[ $3 =~ ^[0-9]+$ ]]; }; then
  echo "usage: bench/fuzz.sh TARGET SECONDS [RUNS]   (TARGET: ${targets// /, })" >&2
  exit 2
fi
target=$1 seconds=$2 runs=${3:-}
if [[ " $targets " != *" $target "* ]] || [ ! -f "$GROVE_ROOT/bench/fuzz/$target.cpp" ]; then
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
# Files and texts may be large (deep nesting and long lines hide there); script lines,
# arguments, style codes and date-times are short.
case $target in
  prefs_file) maxlen=200000 ;;
  script_reader | command_line | style_code) maxlen=8192 ;;
  date_text) maxlen=256 ;;
  *) maxlen=100000 ;;
esac
# Long inputs from the start: each seed of a text target also runs repeated to the length limit,
# so that a path slow in the length shows in the first inputs, not once the fuzzer has grown
# its inputs that far.
# GROVE_FUZZ_LONG=0 leaves them out, for a long run of many short inputs.
if [ "$maxlen" -ge 100000 ] && [ "${GROVE_FUZZ_LONG:-1}" != 0 ]; then
  long=$tree/long-seeds/$target
  rm -rf "$long"
  mkdir -p "$long"
  for seed in "$GROVE_ROOT/bench/fuzz/seeds/$target"/*; do
    size=$(stat -c %s "$seed")
    [ "$size" -gt 0 ] || continue
    out=$long/$(basename "$seed")
    for _ in $(seq $(( (maxlen - 1) / size ))); do cat "$seed"; done >"$out"
  done
  seeds+=("$long")
fi
limits=(-max_total_time="$seconds")
[ -n "$runs" ] && limits+=(-runs="$runs")
log=$tree/$target.log
set +e
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$tree/fuzz_$target" "${limits[@]}" -print_final_stats=1 -max_len="$maxlen" -timeout=3 \
  -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" >"$log" 2>&1
code=$?
set -e
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
found=$(find "$crashes" -type f | wc -l)
took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n1)
echo "fuzz $target: ${execs:-0} executions in ${took:-$seconds} s (${rate:-0}/s), corpus $(ls "$corpus" | wc -l) inputs, $found crashing inputs in $crashes"
if [ $code -ne 0 ]; then
  grep -m5 -E "ERROR|SUMMARY|Test unit written|Slowest unit" "$log" || true
  echo "fuzz $target: stopped with exit code $code (full output in $log)"
  exit 1
fi
