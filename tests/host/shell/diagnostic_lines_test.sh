#!/usr/bin/env bash
# The panel against its simulator for twelve seconds, long enough to connect, download and send a
# heartbeat (after four quiet seconds): by default it prints no frame, heartbeat or trace line
# (standard error and standard output stay quiet); with --verbose it prints the frames, the heartbeat
# and the panel's debug lines with their usual texts.
# Usage: diagnostic_lines_test.sh PATH_TO_TARN_DSP
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "diagnostic lines: $*" >&2; exit 1; }

run() {
  local name="$1" status=0
  shift
  env -u QT_LOGGING_RULES XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
    timeout 12 "$program" --simulator "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  # 124: stopped by the timeout, as intended.
  [ "$status" -eq 124 ] || fail "the $name run exited with $status before its time: $(tail -5 "$work/$name.err")"
}

run quiet
if grep -E 'build command : |Answer >> |send heart break|heartbreak|sendEqPoint|SerialModel start' "$work/quiet.err"; then
  fail "the default run printed the lines above on standard error"
fi
[ ! -s "$work/quiet.out" ] || fail "the default run printed on standard output: $(head -5 "$work/quiet.out")"

run verbose --verbose
for line in 'build command : FC FA' 'Answer >> data : ' 'send heart break' 'SerialModel start !!'; do
  grep -qF "$line" "$work/verbose.err" || fail "--verbose printed no \"$line\" line on standard error"
done
grep -qx 'initState' "$work/verbose.out" || fail "--verbose printed none of the panel's debug lines on standard output"
echo "diagnostic lines: quiet by default, all with --verbose"
