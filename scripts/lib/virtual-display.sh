# Sourced by scripts that need a private display: a virtual X server on a free display
# number, with openbox on it where asked. Everything started is stopped, newest first, on exit.

started_pids=()

stop_started() {
  # Newest first, so that programs go before their window manager and display.
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
    kill "${started_pids[i]}" 2>/dev/null || true
    wait "${started_pids[i]}" 2>/dev/null || true
  done
  started_pids=()
}

# Runs "$@" in the background and remembers it for stop_started.
start_background() {
  "$@" &
  started_pids+=($!)
}

# Starts Xvfb on a free display and exports DISPLAY once it accepts connections.
start_xvfb() {
  local display_fd display_number
  exec {display_fd}<> <(:)
  start_background Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -noreset -nolisten tcp \
    >/dev/null 2>&1
  read -r -t 10 -u "$display_fd" display_number
  export DISPLAY=":$display_number"
}

# Starts Xvfb and openbox (given any arguments, such as --config-file FILE), exports
# DISPLAY, and waits until the window manager is up.
start_virtual_display() {
  start_xvfb
  start_background openbox "$@" >/dev/null 2>&1
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "the window manager did not start on $DISPLAY" >&2
  return 1
}
