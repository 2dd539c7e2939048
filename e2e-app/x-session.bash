# Sourced by scripts/e2e-app and scripts/bench: a private X display with a
# window manager, and the clean-up of everything started under it.
#
#   x_session_start [TOOL...]  checks the tools it needs and TOOLs, starts Xvfb on a free
#                              display, a session bus and openbox; exports
#                              DISPLAY, DBUS_SESSION_BUS_ADDRESS, BRISEL_BIN, BRISEL_E2E_PIDS,
#                              BRISEL_E2E_TMP
#   x_session_run CMD ARGS...  runs a command in the background and waits for it, so that
#                              a signal to the script is handled at once
# On exit, every process noted in $BRISEL_E2E_PIDS (the harness notes what it
# spawns) and every process started here is ended, with its descendants.

x_session_pids=()

x_session_descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    x_session_descendants "$child"
    echo "$child"
  done
}

x_session_cleanup() {
  local status=$? pid victims=() any
  trap - EXIT INT TERM
  if [ -n "${BRISEL_E2E_PIDS:-}" ] && [ -f "$BRISEL_E2E_PIDS" ]; then
    while read -r pid; do
      [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || continue
      victims+=($(x_session_descendants "$pid") "$pid")
    done <"$BRISEL_E2E_PIDS"
  fi
  # Started last, ended last: the test runner before the window manager before the X server.
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_session_pids[i]}
    victims+=($(x_session_descendants "$pid") "$pid")
  done
  for pid in "${victims[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    any=0
    for pid in "${victims[@]}"; do kill -0 "$pid" 2>/dev/null && any=1; done
    ((any)) || break
    sleep 0.1
  done
  for pid in "${victims[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  if [ -n "${x_session_state:-}" ]; then
    # A file system mounted under the run's folder (a FUSE one outlives its
    # ended daemon) would keep the folder from being removed.
    local mount
    for mount in $(awk -v under="$x_session_state/" 'index($5, under) == 1 { print $5 }' /proc/self/mountinfo | sort -r); do
      fusermount3 -uz "$mount" 2>/dev/null || fusermount -uz "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
    done
    rm -rf "$x_session_state" || true
  fi
  exit "$status"
}

x_session_start() {
  BRISEL_BIN=$(realpath -m "${BRISEL_BIN:-build/test/brisel}")
  export BRISEL_BIN
  if [ ! -x "$BRISEL_BIN" ]; then
    echo "no program at $BRISEL_BIN (run scripts/build test)" >&2
    exit 2
  fi
  local tool
  for tool in Xvfb dbus-daemon openbox node WebKitWebDriver xdotool xprop xwininfo "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (run scripts/bootstrap)" >&2; exit 2; }
  done

  trap x_session_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  x_session_state=$(mktemp -d "${TMPDIR:-/tmp}/brisel-e2e-run.XXXXXX")
  export BRISEL_E2E_PIDS="$x_session_state/pids" BRISEL_E2E_TMP="$x_session_state"
  : >"$BRISEL_E2E_PIDS"

  # Xvfb picks a free display itself and writes its number once it takes
  # clients, so runs started side by side never share a screen.
  local xvfb display=
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$x_session_state/display" >"$x_session_state/xvfb.log" 2>&1 &
  xvfb=$!
  x_session_pids+=("$xvfb")
  for _ in $(seq 200); do
    display=$(head -n 1 "$x_session_state/display")
    [ -n "$display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$x_session_state/xvfb.log" >&2
    exit 1
  fi
  display=":$display"
  export DISPLAY=$display
  unset WAYLAND_DISPLAY

  # The run's own session bus: the programs under test reach no bus of this
  # computer's session, and nothing starts on demand on this one (bus.conf).
  dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/bus.conf" --address="unix:dir=$x_session_state" \
    --nofork --print-address=1 >"$x_session_state/bus" 2>"$x_session_state/bus.log" &
  x_session_pids+=("$!")
  for _ in $(seq 200); do
    [ -s "$x_session_state/bus" ] && break
    sleep 0.05
  done
  if [ ! -s "$x_session_state/bus" ]; then
    echo "the session bus did not start:" >&2
    cat "$x_session_state/bus.log" >&2
    exit 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$x_session_state/bus")
  export DBUS_SESSION_BUS_ADDRESS

  openbox >"$x_session_state/openbox.log" 2>&1 &
  x_session_pids+=("$!")
  # The window manager is up once it announces itself on the root window.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$x_session_state/openbox.log" >&2
  exit 1
}

x_session_run() {
  "$@" &
  x_session_pids+=("$!")
  wait "$!"
}
