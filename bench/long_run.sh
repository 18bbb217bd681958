#!/usr/bin/env bash
# Long run of the viewer on a private display: a scripted mix of keys, pointer motion
# and scrubbing for DURATION_SECONDS (10 minutes unless set), watching resident memory,
# open descriptors and X resources every ~10 s, and checking now and then that the
# frame on screen follows the commands. Prints a summary table; exits non-zero if
# memory grows by more than 1 MiB after the first minute, descriptors or X resources
# grow, a frame check fails, or the viewer dies. Not run in CI.
#
# Environment: DURATION_SECONDS (600), LONG_RUN_BUILD_DIR (build/long-run),
# LONG_RUN_SEED (1), SAMPLE_SECONDS (10).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
duration=${DURATION_SECONDS:-600}
build=${LONG_RUN_BUILD_DIR:-$root/build/long-run}
sample_every=${SAMPLE_SECONDS:-10}
RANDOM=${LONG_RUN_SEED:-1}

for tool in Xvfb openbox xdotool xprop xrestop; do
  if ! command -v "$tool" >/dev/null; then
    echo "long_run: $tool is missing (apt-get install xvfb openbox xdotool x11-utils xrestop)" >&2
    exit 2
  fi
done

echo "building the bench preset in $build ..."
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target dulvokidney long_run_frame_watch >/dev/null
viewer=$build/viewer/dulvokidney
watcher=$build/bench/long_run_frame_watch

work=$(mktemp -d "${TMPDIR:-/tmp}/long-run-XXXXXX")
viewer_pid='' watch_pid=''

source "$root/scripts/lib/virtual-display.sh"
stop_all() {
  # The viewer and the watcher by process id, then the display and its manager.
  for pid in "$watch_pid" "$viewer_pid"; do
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  stop_started
}
trap stop_all EXIT

# Polls `command` every 0.1 s for up to `seconds`; fails if it never succeeds.
wait_for() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

start_virtual_display --config-file "$root/tests/support/openbox-rc.xml" ||
  { echo "long_run: the virtual display did not start" >&2; exit 1; }

# --- the frame watcher, a co-process answering one line per "shot" ---
coproc WATCH { "$watcher" 2>"$work/watch.err"; }
watch_pid=$WATCH_PID
read -r -t 30 ready <&"${WATCH[0]}" && [[ $ready == ready ]] ||
  { echo "long_run: the frame watcher did not start: $(cat "$work/watch.err")" >&2; exit 1; }
shot() {
  echo shot >&"${WATCH[1]}"
  local frame
  read -r -t 10 frame <&"${WATCH[0]}" || frame=-2
  echo "$frame"
}

# --- the viewer ---
xdotool mousemove 1023 767
"$viewer" >"$work/viewer.out" 2>"$work/viewer.err" &
viewer_pid=$!
wait_for 15 xdotool search --name '^Dulvo   SingleCylinder' ||
  { echo "long_run: no viewer window" >&2; exit 1; }
started=$SECONDS
# Play starts, with the second frame, once loading is done; only pointer motion after
# that sets the pace, which is a second a frame until then.
for _ in $(seq 150); do [[ $(shot) == 1 ]] && break; sleep 0.1; done
[[ $(shot) -ge 0 ]] || { echo "long_run: the viewer shows none of its frames" >&2; exit 1; }
xdotool mousemove 500 400

# --- input: pointer positions inside the picture area (client area at 3,29) ---
key_name() {
  case $1 in
    +) echo plus ;; -) echo minus ;; /) echo slash ;; .) echo period ;; ' ') echo space ;;
  esac
}
press() { xdotool key "$(key_name "$1")"; }
move_to() { xdotool mousemove "$1" "$2"; }

checks_passed=0
checks_failed=0
check_log=$work/checks.log
record_check() {  # name, passed (0/1), detail
  if [[ $2 == 1 ]]; then checks_passed=$((checks_passed + 1)); else
    checks_failed=$((checks_failed + 1)); fi
  printf '%5ds %-28s %s %s\n' "$((SECONDS - started))" "$1" \
    "$([[ $2 == 1 ]] && echo pass || echo FAIL)" "$3" >>"$check_log"
}

# The frame shown once it has stopped changing: the same answer twice 0.3 s apart.
settled_frame() {
  local previous current
  previous=$(shot)
  for _ in $(seq 20); do
    sleep 0.3
    current=$(shot)
    [[ $current == "$previous" ]] && { echo "$current"; return; }
    previous=$current
  done
  echo -1
}

# Pause, then check the frame holds, then step forward and back by one.
frame_checks() {
  local paused later forward back ok
  press /
  paused=$(settled_frame)
  sleep 1.5
  later=$(shot)
  ok=$([[ $paused -ge 0 && $later == "$paused" ]] && echo 1 || echo 0)
  record_check "pause holds the frame" "$ok" \
    "after / frame $paused, 1.5 s later $later"
  ((paused >= 0)) || return 0
  press .
  forward=$(settled_frame)
  ok=$([[ $forward == $(((paused + 1) % 24)) ]] && echo 1 || echo 0)
  record_check "step forward while paused" "$ok" \
    "from $paused to $forward"
  press /
  back=$(settled_frame)
  ok=$([[ $back == "$paused" ]] && echo 1 || echo 0)
  record_check "step back while paused" "$ok" \
    "from $forward to $back"
}

# Click into scrub mode, a few motions down and up, click out; clicks are well apart
# so that none pair into a double-click, which quits.
scrub() {
  local x=$((100 + RANDOM % 800)) y=$((150 + RANDOM % 300))
  move_to "$x" "$y"; sleep 0.2
  xdotool click 1; sleep 0.8
  for _ in $(seq $((1 + RANDOM % 6))); do
    y=$((y + (RANDOM % 2 == 0 ? 12 : -12)))
    move_to "$x" "$y"; sleep 0.1
  done
  sleep 0.8
  xdotool click 1; sleep 0.8
}

samples=$work/samples.tsv
printf 'seconds\trss_kib\tfds\tx_windows\tx_gcs\tx_pixmaps\tx_bytes\n' >"$samples"
# The viewer's entry in xrestop's batch output: windows, GCs, pixmaps, total bytes.
x_resources() {
  xrestop -b -m 1 2>/dev/null | awk -v pid="$viewer_pid" '
    /^[0-9]+ - / { mine = ($0 ~ ("PID: *" pid " *\\)")) }
    mine && /^\twindows/ { w = $NF }
    mine && /^\tGCs/ { g = $NF }
    mine && /^\tpixmaps/ { p = $NF }
    mine && /^\ttotal bytes/ { b = $NF; sub("~", "", b) }
    END { if (w == "") print "-1\t-1\t-1\t-1"; else print w "\t" g "\t" p "\t" b }'
}
take_sample() {
  local rss fds
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$viewer_pid/status")
  fds=$(find "/proc/$viewer_pid/fd" -mindepth 1 -maxdepth 1 | wc -l)
  printf '%d\t%s\t%s\t%s\n' "$((SECONDS - started))" "$rss" "$fds" "$(x_resources)" >>"$samples"
}

next_sample=$started
viewer_died=0
keys_sent=0 motions_sent=0 scrubs_done=0 check_rounds=0
echo "running the viewer for $duration s on $DISPLAY (work files in $work) ..."
while ((SECONDS - started < duration)); do
  if ! kill -0 "$viewer_pid" 2>/dev/null; then viewer_died=1; break; fi
  if ((SECONDS >= next_sample)); then take_sample; next_sample=$((next_sample + sample_every)); fi
  choice=$((RANDOM % 20))
  if ((choice < 8)); then
    keys=('+' '-' '/' '.' ' ')
    press "${keys[RANDOM % 5]}"
    keys_sent=$((keys_sent + 1))
  elif ((choice < 15)); then
    # Inline, not in a subshell: a subshell's draws would not advance the sequence.
    move_to "$((8 + RANDOM % 1005))" "$((34 + RANDOM % 700))"
    motions_sent=$((motions_sent + 1))
  elif ((choice < 17)); then
    scrub
    scrubs_done=$((scrubs_done + 1))
  else
    frame_checks
    check_rounds=$((check_rounds + 1))
  fi
  sleep "0.$((2 + RANDOM % 6))"
done
if kill -0 "$viewer_pid" 2>/dev/null; then take_sample; else viewer_died=1; fi

# --- summary ---
# Figures at the first sample from minute one on (the base), at the end, and the
# largest from the base on; -1 marks an X figure xrestop could not give.
summary=$(awk -F'\t' -v minute=60 '
  NR == 1 { next }
  { n++; for (c = 1; c <= 7; c++) v[n, c] = $c }
  END {
    base = 1; for (i = 1; i <= n; i++) if (v[i, 1] >= minute) { base = i; break }
    whole = v[1, 2]; for (i = 1; i <= n; i++) if (v[i, 2] + 0 > whole + 0) whole = v[i, 2]
    printf "%d %d %d", n, v[base, 1], whole
    for (c = 2; c <= 7; c++) {
      top = v[base, c]; for (i = base; i <= n; i++) if (v[i, c] + 0 > top + 0) top = v[i, c]
      printf " %s %s %s", v[base, c], v[n, c], top
    }
    printf "\n"
  }' "$samples")
read -r count base_t rss_whole rss_base rss_final rss_max fd_base fd_final fd_max \
  win_base win_final win_max gc_base gc_final gc_max pix_base pix_final pix_max \
  xb_base xb_final xb_max <<<"$summary"
ran=$((SECONDS - started))

verdict() { [[ $1 == 1 ]] && echo FAIL || echo ok; }
rss_grew=$(((rss_max - rss_base) > 1024 ? 1 : 0))
fds_grew=$((fd_max > fd_base ? 1 : 0))
x_unknown=$((win_base < 0 || win_max < 0 ? 1 : 0))
x_grew=$(((x_unknown || win_max > win_base || gc_max > gc_base || pix_max > pix_base ||
  xb_max > xb_base) ? 1 : 0))
checks_bad=$((checks_failed > 0 || checks_passed == 0 ? 1 : 0))

echo
echo "long run: $ran s, $count samples every ${sample_every} s, seed ${LONG_RUN_SEED:-1}," \
  "load: $(cut -d' ' -f1-3 /proc/loadavg)"
row() { printf '%-30s %12s %12s %12s  %s\n' "$@"; }
echo "input: $keys_sent keys, $motions_sent pointer moves, $scrubs_done scrub visits," \
  "$check_rounds rounds of frame checks (pause, step forward, step back)"
row "figure" "at ${base_t} s" "final" "max since" "verdict"
row "resident memory (KiB)" "$rss_base" "$rss_final" "$rss_max" \
  "$(verdict "$rss_grew") (whole-run max $rss_whole KiB)"
row "open descriptors" "$fd_base" "$fd_final" "$fd_max" "$(verdict "$fds_grew")"
row "X windows" "$win_base" "$win_final" "$win_max" "$(verdict "$x_grew")"
row "X graphics contexts" "$gc_base" "$gc_final" "$gc_max" "$(verdict "$x_grew")"
row "X pixmaps" "$pix_base" "$pix_final" "$pix_max" "$(verdict "$x_grew")"
row "X bytes held" "$xb_base" "$xb_final" "$xb_max" "$(verdict "$x_grew")"
row "frame checks passed / failed" "$checks_passed" "$checks_failed" "" "$(verdict "$checks_bad")"
row "viewer running at the end" "$([[ $viewer_died == 0 ]] && echo yes || echo NO)" "" "" ""
if ((checks_failed > 0)); then echo; grep FAIL "$check_log"; fi
if [[ -s $work/viewer.err ]]; then echo; echo "viewer standard error:"; cat "$work/viewer.err"; fi
echo "samples: $samples"

((rss_grew || fds_grew || x_grew || checks_bad || viewer_died)) && exit 1
exit 0
