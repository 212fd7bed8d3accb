#!/bin/sh
# Idle CPU of kel6 showing a menu under Xvfb: the program runs for 2 s to settle, then its CPU time
# (all threads, nanoseconds from /proc/PID/schedstat) is taken over the next 10 s with no input at all.
#   launcher/screens/bench/idle_cpu.sh BUILD_DIR [GTYPE] [INTERVAL1]
# GTYPE Fz (default), Gx or Gy; INTERVAL1 the scanning period in ms (default 0, no scanning).
set -eu
build=${1:?usage: idle_cpu.sh BUILD_DIR [GTYPE] [INTERVAL1]}
gtype=${2:-Fz}
interval=${3:-0}
kel6="$build/suite/kel6"
work=$(mktemp -d /tmp/kel6idle.XXXXXX)
trap 'rm -rf "$work"' EXIT
printf '[Kel6]\r\nInterval1=%s\r\nGType=%s\r\nKel_Gc_Max=6\r\nKel_Gc_X=3\r\nKel_Gc_Y=2\r\n[HM1.4]\r\n' "$interval" "$gtype" > "$work/menu.ini"
for n in 1 2 3 4 5 6; do printf '%s_Text=item %s\r\n%s_DVC=*i%s\r\n' $n $n $n $n >> "$work/menu.ini"; done
printf '[DVC]\r\n\\1=code_end\r\n' >> "$work/menu.ini"

cat > "$work/measure.sh" <<'INNER'
#!/bin/sh
"$1" "$2" 2>/dev/null &
pid=$!
sleep 2
cpu_ns() { cat /proc/$pid/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
t0=$(cpu_ns)
sleep 10
t1=$(cpu_ns)
kill $pid; wait $pid 2>/dev/null || true
awk -v a="$t0" -v b="$t1" 'BEGIN { printf "kel6 idle CPU over 10 s: %.2f %% of one core (%.1f ms of CPU)\n", (b - a) / 1e8, (b - a) / 1e6 }'
INNER
chmod +x "$work/measure.sh"
echo "menu: GType=$gtype Interval1=$interval"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh" "$kel6" "$work/menu.ini"
