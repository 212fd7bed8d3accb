#!/usr/bin/env python3
"""Writes docs/BENCHMARKS.md from the JSON results of one bench/run-all.sh run and the goals in targets.tsv."""
import datetime
import glob
import json
import os
import platform
import re
import subprocess
import sys

STANDARD = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "aggregate_name", "aggregate_unit", "family_index",
            "per_family_instance_index", "label", "error_occurred", "error_message", "figure"}
UNITS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds


def shell(cmd):
    try:
        return subprocess.run(cmd, shell=True, capture_output=True, text=True).stdout.strip()
    except OSError:
        return ""


def machine(results):
    cpu = shell("lscpu | sed -n 's/^Model name: *//p'") or platform.processor()
    mem = shell("free -g | awk '/^Mem:/ {print $2}'")
    os_name = shell(". /etc/os-release && echo $PRETTY_NAME")
    gcc = shell("g++ --version | head -1")
    try:
        with open(os.path.join(results, "loadavg"), encoding="utf-8") as f:
            load = " ".join(f.read().split()[:3])
    except OSError:
        load = shell("cut -d' ' -f1-3 /proc/loadavg")
    return (f"{cpu}, {os.cpu_count()} cores, {mem} GB memory; {os_name}, Linux {platform.release()}; {gcc}. "
            f"Load average at the end of the run: {load} (the machine is shared with parallel builds, so wall "
            f"times are inflated; CPU times are shown beside them).")


def part_of(program):
    for prefix, part in (("hop4", "hop4"), ("gridpen", "gridpen"), ("cmdpad", "cmdpad"), ("kel6", "kel6")):
        if program.startswith(prefix):
            return part
    return program


def fmt_time(value, unit):
    if unit in UNITS:
        us = value * UNITS[unit]
        if us < 1:
            return f"{us * 1000:.0f} ns"
        if us < 1000:
            return f"{us:.3g} µs"
        if us < 1e6:
            return f"{us / 1000:.3g} ms"
        return f"{us / 1e6:.3g} s"
    return f"{value:.3g} {unit}"


def load_targets(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            pattern, figure, goal, comparison, limit = line.rstrip("\n").split("\t")
            rows.append((re.compile(pattern), figure, goal, comparison, float(limit)))
    return rows


def verdict(value, comparison, limit):
    ops = {"<": value < limit, "<=": value <= limit, ">": value > limit, ">=": value >= limit}
    return ("met" if ops[comparison] else "**missed**") if comparison in ops else "—"


def main():
    results, targets_path, out_path = sys.argv[1:4]
    targets = load_targets(targets_path)
    rows = []
    for path in sorted(glob.glob(os.path.join(results, "*.json"))):
        program = os.path.basename(path)[:-5]
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            rows.append((part_of(program), program, "—", f"no result ({e})", "", ""))
            continue
        entries = data.get("benchmarks", [])
        medians = [e for e in entries if e.get("aggregate_name") == "median"]
        for e in medians or [e for e in entries if e.get("run_type") != "aggregate"]:
            name = e.get("run_name", e["name"])
            if e.get("error_occurred"):
                rows.append((part_of(program), name, "—", "error: " + e.get("error_message", ""), "", ""))
                continue
            stat = "median of 5" if medians else "one run"
            figures = [("real_time", e["real_time"], e["time_unit"])]
            figures += [(k, v, "") for k, v in e.items() if k not in STANDARD and isinstance(v, (int, float))]
            for figure, value, unit in figures:
                goal, met = "", ""
                for pattern, t_figure, t_goal, comparison, limit in targets:
                    if pattern.search(name) and t_figure == figure:
                        goal, met = t_goal, verdict(value, comparison, limit)
                if figure == "real_time":
                    shown = fmt_time(value, unit)
                    if unit in UNITS and "cpu_time" in e:
                        shown += f" (CPU {fmt_time(e['cpu_time'], unit)})"
                    label = f"{e.get('figure', 'time')}, {stat}"
                else:
                    shown, label = f"{value:.4g}", f"{figure}, {stat}"
                rows.append((part_of(program), name, label, shown, goal, met))

    # The parts' own notes, found from the repository's root and linked relative to the report's folder.
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    up = os.path.relpath(root, os.path.dirname(os.path.abspath(out_path)))
    link = lambda p: f"[{p}]({os.path.join(up, p)})"
    notes = sorted(p for p in glob.glob("*/**/*.md", recursive=True, root_dir=root)
                   if re.search(r"BENCHMARKS|SOUND", os.path.basename(p))
                   and not p.startswith(("build", "docs/")))
    # The time of the run: its newest result (the report can be written again later from the same results).
    newest = max((os.path.getmtime(p) for p in glob.glob(os.path.join(results, "*.json"))), default=None)
    when = datetime.datetime.fromtimestamp(newest, datetime.timezone.utc) if newest else datetime.datetime.now(datetime.timezone.utc)
    now = when.strftime("%Y-%m-%d %H:%M UTC")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# Benchmarks of the suite\n\n")
        f.write("Every figure the issues ask for, measured in one run of `bench/run-all.sh` (it builds the suite with\n"
                "`-DSUITE_BENCHMARKS=ON`, Release, no sanitizers, runs every program in `<build>/bench/` with five\n"
                "repetitions, and the suite's own start-up, memory and idle measurements, then writes this file).\n\n")
        f.write(f"Measured {now}. Machine: {machine(results)}\n\n")
        f.write("| part | benchmark | figure | measured | goal | |\n|---|---|---|---|---|---|\n")
        for row in rows:
            f.write("| " + " | ".join(str(c).replace("|", "\\|") for c in row) + " |\n")
        f.write("\nWhat each benchmark does, and earlier figures, in the notes of the parts: "
                + ", ".join(link(n) for n in notes) + "; the programs' own pages beside this one.\n")
        notes_file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "NOTES.md")
        if os.path.exists(notes_file):
            with open(notes_file, encoding="utf-8") as n:
                f.write("\n" + n.read())
        f.write("\nSoak runs (`soak/`): figures in " + link("soak/RESULTS.md") + ". "
                "Fuzzing (`fuzz/`): " + link("fuzz/README.md") + ".\n")
    print(f"wrote {out_path}: {len(rows)} figures")


if __name__ == "__main__":
    main()
