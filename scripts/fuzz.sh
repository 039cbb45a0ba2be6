#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the conversions' fuzz target from the seed corpus for the given seconds (default 45).
# New inputs go to a corpus in the fuzzing tree; a crash leaves its input there as crash-*,
# and the fuzzer's report is shown whole. Inputs run up to 64 KiB, well past libFuzzer's 4 KiB
# default, so that long pastes are tried too. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
out=build-fuzz/fuzz/run
mkdir -p "$out/corpus"
log=$out/fuzz.log
status=0
build-fuzz/fuzz/number_text_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=5 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" fuzz/corpus >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "the fuzzer failed (status $status); its input is in $out/" >&2
    exit "$status"
fi
tail -n 4 "$log"
