# Sourced by bench/bench_program: every tab's visit, clicked on the sidebar as a user
# would, over a data folder of N rows, with the program's stall monitor on (a 1 ms
# timer on the UI thread whose late ticks the log gives as "ui gap <ms> ending <ms>").
# Each visit is timed from the click taken ("visit asked") to the screen built, to the
# content area's first paint on screen and to its figures (the model holds its result).
# The longest stall while the figures arrive counts the gaps that began after the first
# paint and ended at most 300 ms after the figures (or the paint, if later).

visit_tabs=(Insights Projects Finance Invoices Archive Dashboard)
declare -A rowx rowy

# Where the program logged each sidebar row, in its main window.
find_rows() { # log
  moment "$1" 'sidebar row' >/dev/null
  sleep 0.2
  while read -r x y name; do rowx[$name]=$x; rowy[$name]=$y; done \
    < <(sed -nE 's/.*hourloom\.timing: sidebar row (-?[0-9]+) (-?[0-9]+) (.*)/\1 \2 \3/p' "$1")
}

# The last visit's figures: "built paint figures stall stall-cpu", in ms from the click;
# the last is the UI thread's own CPU time in that stall (the rest, other processes').
last_visit() { # log
  awk '
    /timing: visit asked/ { a = $4; b = p = f = ""; n = 0; next }
    a == "" { next }
    /timing: visit built/ { b = $4 }
    /timing: visit painted/ && p == "" { p = $4 }
    /timing: visit figures/ && f == "" { f = $4 }
    /timing.stall: ui gap/ { n++; g[n] = $4; e[n] = $6; c[n] = $8 }
    END {
      if (b == "" || p == "" || f == "") { print "-"; exit }
      end = (f + 0 > p + 0 ? f : p) + 300; s = 0; sc = 0
      for (i = 1; i <= n; i++) if (e[i] - g[i] >= p - 1 && e[i] <= end && g[i] + 0 > s) { s = g[i]; sc = c[i] }
      printf "%d %d %d %.1f %.1f\n", b - a, p - a, f - a, s, sc
    }' "$1"
}

visit() { # log tab
  local before; before=$(grep -c 'visit asked' "$1" || true)
  xdotool mousemove --window "$win" "${rowx[$2]}" "${rowy[$2]}"
  sleep 0.3
  xdotool click 1
  for _ in $(seq 1200); do
    local seen; seen=$(last_visit "$1")
    [ "$(grep -c 'visit asked' "$1")" -gt "$before" ] && [ "$seen" != - ] && break
    kill -0 "$app" 2>/dev/null || { echo "the program stopped" >&2; exit 1; }
    sleep 0.05
  done
  sleep 0.5
  last_visit "$1"
}

# The longest stall from a row the tracker appends until its figures have settled (the
# new log read, the Dashboard's figures read after it applied when it is the screen
# shown, and two seconds more), and the time from the append to those figures ("-" on
# another screen) and the UI thread's own CPU time in that stall: "<stall ms> <on screen ms> <cpu ms>".
append_stall() { # log data
  local at; at=$("$build/bench/tracker_append" "$2" "$app")
  for _ in $(seq 1200); do
    awk -v at="$at" '/timing: log read/ && $4 >= at { found = 1 } END { exit !found }' "$1" && break
    sleep 0.05
  done
  local shown=-
  if [ "${3:-}" = dashboard ]; then
    for _ in $(seq 600); do
      shown=$(awk -v at="$at" '/figures applied/ && $NF >= at { print $(NF - 3) - at; exit }' "$1")
      [ -n "$shown" ] && break
      sleep 0.05
    done
  fi
  sleep 2
  awk -v at="$at" -v end="$(age_ms "$app")" -v shown="${shown:--}" '
    /timing.stall: ui gap/ && $6 - $4 >= at && $6 <= end && $4 + 0 > s { s = $4; c = $8 }
    END { printf "%.1f %s %.1f\n", s, shown, c }' "$1"
}

flag() { awk -v v="$1" -v t="$2" 'BEGIN { printf "%s%s", v, (v <= t) ? "" : " !" }'; }

visit_rows() { # rows
  local rows=$1 log=$work/visits$1.log
  datahome=$work/visits$rows
  make_data "$datahome" "$rows"
  rules='hourloom.timing.debug=true;hourloom.timing.stall.debug=true'
  launch "$log"
  local window_ms figures_ms rss_launch rss_all
  window_ms=$(moment "$log" 'window shown')
  figures_ms=$(moment "$log" 'figures applied')
  while [ "$(age_ms "$app")" -lt 5000 ]; do sleep 0.05; done
  rss_launch=$(rss_mib "$app")
  find_rows "$log"
  win=$(xdotool search --sync --onlyvisible --pid "$app" --name Hourloom | head -1)
  xdotool windowactivate --sync "$win"
  declare -A seen
  for round in first later; do
    for tab in "${visit_tabs[@]}"; do seen["$tab $round"]=$(visit "$log" "$tab"); done
    [ "$round" = first ] && rss_all=$(rss_mib "$app")
  done
  local on_dashboard on_projects shown_ms
  local dashboard_cpu projects_cpu
  read -r on_dashboard shown_ms dashboard_cpu <<<"$(append_stall "$log" "$datahome/Hourloom" dashboard)"
  visit "$log" Projects >/dev/null
  read -r on_projects _ projects_cpu <<<"$(append_stall "$log" "$datahome/Hourloom")"
  stop
  datahome='' rules='hourloom.timing.debug=true'

  local paint=150 figures=500 memory=110 append_ms=600
  [ "$rows" -gt 100000 ] && { paint=300; figures=1500; memory=250; append_ms=1500; }
  echo
  echo "tab visits, $rows rows ($(du -h "$work/visits$rows/Hourloom/sessions.json" | cut -f1) log), ms from the click taken; ! marks a missed target"
  echo "(uptime: $(uptime | sed 's/.*load/load/'); its cpu: the UI thread's own CPU time in that stall)"
  printf '%-22s %10s %12s %10s %14s %10s\n' visit built "first paint" figures "longest stall" "its cpu"
  printf '%-22s %10s %12s %10s %14s %10s\n' target "<= 100" "<= $paint" "<= $figures" "<= 16" ""
  for round in first later; do
    for tab in "${visit_tabs[@]}"; do
      read -r b p f s c <<<"${seen["$tab $round"]}"
      if [ "$b" = - ]; then printf '%-22s %10s\n' "$tab, $round" "not seen"; continue; fi
      printf '%-22s %10s %12s %10s %14s %10s\n' "$tab, $round" "$(flag "$b" 100)" "$(flag "$p" "$paint")" \
        "$(flag "$f" "$figures")" "$(flag "$s" 16)" "$c"
    done
  done
  echo "(Dashboard, first: the launch built it; its first visit by click comes after the other five.)"
  row "$rows rows" figure target ""
  row "longest stall, tracker append on Dashboard" "$on_dashboard ms" "<= 16 ms" "$(verdict "$on_dashboard" 16) (its cpu $dashboard_cpu ms)"
  row "longest stall, tracker append on Projects" "$on_projects ms" "<= 16 ms" "$(verdict "$on_projects" 16) (its cpu $projects_cpu ms)"
  if [ "$shown_ms" = - ] || [ -z "$shown_ms" ]; then
    row "a row the tracker appends, on screen" "never" "<= $(seconds "$append_ms")" "MISSED"
  else
    row "a row the tracker appends, on screen" "$(seconds "$shown_ms")" "<= $(seconds "$append_ms")" "$(verdict "$shown_ms" "$append_ms")"
  fi
  row "resident memory after all six tabs" "$rss_all MiB" "<= $memory MiB" "$(verdict "$rss_all" "$memory")"
  row "resident memory 5 s after launch" "$rss_launch MiB" "<= 80 MiB" "$(verdict "$rss_launch" 80)"
  row "launch to window shown" "$(seconds "$window_ms")" "<= 0.3 s" "$(verdict "$window_ms" 300)"
  row "launch to the Dashboard's figures" "$(seconds "$figures_ms")" "<= 1 s" "$(verdict "$figures_ms" 1000)"
  echo "(session bus: $(bus_services))"
  rm -rf "$datahome"
}
