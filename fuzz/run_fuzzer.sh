#!/usr/bin/env bash
# One bounded fuzz run: run_fuzzer.sh TARGET SEED_DIR WORK_DIR SECONDS. New inputs go to WORK_DIR
# (kept between runs); a crash, a leak or a sanitizer report fails the run and leaves the input
# that caused it in WORK_DIR/../findings.
set -euo pipefail
target="$1" seeds="$2" work="$3" seconds="$4"
findings="$(dirname "$work")/findings"
mkdir -p "$work" "$findings"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$findings/$(basename "$target")-" "$work" "$seeds"
