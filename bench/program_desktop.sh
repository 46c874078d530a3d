# Sourced by bench/bench_program: a private desktop (X server, window manager, session
# bus) and the program launched into it with its timing log on. Expects $work,
# $program and the array $desktop; sets $app to the running program's pid.

app='' wm='' xvfb='' bus='' spinners=()
cleanup() {
  for pid in $app $wm $xvfb $bus "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

start_desktop() {
  # The server picks a free display and names it once it accepts clients.
  "${desktop[@]}" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null & xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$work/display")
  "${desktop[@]}" openbox >/dev/null 2>&1 & wm=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

  # A session bus of its own, as on a desktop: without one, every launch would wait for
  # Qt to start a bus by itself.
  "${desktop[@]}" dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
  bus=$(cat "$work/bus.pid")
  export DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
}

# Which desktop services the session bus has started by now, as a desktop's bus would
# on the program's first questions: the settings portal and the accessibility bus.
bus_services() {
  local said='' name
  for name in org.freedesktop.portal.Desktop org.a11y.Bus; do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      "string:$name" 2>/dev/null | grep -q 'boolean true'; then said+="$name running; "
    else said+="$name not running; "; fi
  done
  echo "${said%; }"
}

# One process spinning at nice 0 per core, until the benchmark ends.
start_spinners() {
  local n; n=$(nproc)
  for _ in $(seq "$n"); do nice -n 0 sh -c 'while :; do :; done' & spinners+=($!); done
  echo "every core busy: $n spinning processes at nice 0 (uptime: $(uptime | sed 's/.*load/load/'))"
}

# The program's main window, raised and focused; fails unless the window manager then
# reports it as the active window. Sets $win.
activate_main() {
  win=$(xdotool search --sync --onlyvisible --pid "$app" --name Hourloom | head -1)
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  for _ in $(seq 40); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ] && return 0
    sleep 0.05
  done
  return 1
}

# 1 while the orb field's ticker runs, by the field's last word on it in the log.
orbs_ticking() { # log
  awk '/timing: orbs ticking/ { s = $4 } END { print s + 0 }' "$1"
}

# Where the orb field's time went between two moments (ms since launch), per minute,
# from the totals the field logs every 5 s: the last before `from` to the last by `to`.
orbs_split() { # log from to
  awk -v from="$2" -v to="$3" '
    /timing: orbs cost/ {
      if ($10 <= from + 0 || n == 0) { n = 1; for (i = 4; i <= 11; i++) b[i] = $i }
      if ($10 <= to + 0) for (i = 4; i <= 11; i++) e[i] = $i
    }
    END {
      s = (e[10] - b[10]) / 1000
      if (s <= 0) { print "split: no totals logged"; exit }
      m = 60 / s
      printf "split over %.1f s, per minute: UI thread CPU %.2f s = physics %.3f s + field paint %.3f s + rest of the window repaint and flush %.3f s + wake-ups and the rest %.3f s; %.1f wake-ups/s taking %.1f steps/s, %.1f frames/s\n",
        s, (e[9] - b[9]) / 1e6 * m, (e[6] - b[6]) / 1e6 * m, (e[7] - b[7]) / 1e6 * m,
        ((e[8] - b[8]) - (e[7] - b[7])) / 1e6 * m,
        ((e[9] - b[9]) - (e[6] - b[6]) - (e[8] - b[8])) / 1e6 * m,
        (e[4] - b[4]) / s, (e[5] - b[5]) / s, (e[11] - b[11]) / s
    }' "$1"
}

# A data folder of `rows` generated rows under the data home `home`, left on the
# Dashboard with the period "all" (every row).
make_data() { # home rows
  "$build/bin/generate_data" "$1/Hourloom" --rows "$2" --last-day "$(date +%F)" >/dev/null
  printf '{"tab": "Dashboard", "v2_period": "all"}\n' >"$1/Hourloom/hourloom_state.json"
}

ticks=$(getconf CLK_TCK)
# Milliseconds the process has lived, on the same clock as the program's log.
age_ms() { awk -v t="$ticks" -v s="$(cut -d' ' -f22 "/proc/$1/stat")" '{ printf "%d", ($1 * t - s) * 1000 / t }' /proc/uptime; }
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# The first "<moment> <ms>" line of the log that matches, waiting up to 30 s.
moment() { # log pattern
  for _ in $(seq 600); do
    local ms
    ms=$(grep -m1 -E "$2" "$1" | sed -E 's/.*hourloom\.timing: [a-z ]+ ([0-9]+).*/\1/') || true
    [ -n "$ms" ] && { echo "$ms"; return; }
    kill -0 "$app" 2>/dev/null || { echo "the program stopped" >&2; exit 1; }
    sleep 0.05
  done
  echo "no '$2' within 30 s" >&2; exit 1
}

datahome=''
rules='hourloom.timing.debug=true'
launch() { # log
  HOME=$work XDG_DATA_HOME=${datahome:-$work/data} XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=$rules \
    QT_MESSAGE_PATTERN='%{category}: %{message}' "$program" >/dev/null 2>"$1" & app=$!
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; app=''; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }
seconds() { awk -v ms="$1" 'BEGIN { printf "%.3f s", ms / 1000 }'; }
row() { printf '%-46s %12s  %-10s %s\n' "$@"; }
