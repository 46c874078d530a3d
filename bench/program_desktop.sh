# Sourced by bench/bench_program: a private desktop (X server, window manager, session
# bus) and the program launched into it with its timing log on. Expects $work,
# $program and the array $desktop; sets $app to the running program's pid.

app='' wm='' xvfb='' bus=''
cleanup() {
  for pid in $app $wm $xvfb $bus; do kill "$pid" 2>/dev/null || true; done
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
