#!/usr/bin/env python3
"""Measures the built tormal against the project's floor program (floor.c),
side by side in one run, and prints ratios: absolute times on a shared
machine are noisy, ratios of runs taken next to each other are not.

    bench/compare.py [--quick] PROGRAM FLOOR

Standard output goes to the null device and standard input comes from a
regular file (or a pipe where the program must be caught waiting), so the
figures are the programs' own cost. Needs strace and valgrind on PATH.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
from words import words  # noqa: E402  (the tests' copy of the player's words)

WORDS = words()
WRONG_ANSWER = b"x\n"
FIRST_PROMPT = WORDS["HOW_MANY_PILES"].encode()
# Both programs ask this after the answer 1 to the first question.
NEXT_PROMPT = WORDS["WHICH_PILE"].encode()


def spawn_and_wait(argv, stdin_path):
    """Wall and CPU seconds of one run with the given input."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed on {stdin_path}: status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def paired_ratio(program, floor, stdin_path, runs, warmup=0):
    """Median of the paired ratios program/floor of wall time, and the two
    median wall times."""
    for _ in range(warmup):
        spawn_and_wait([program], stdin_path)
        spawn_and_wait([floor], stdin_path)
    ratios, p_walls, f_walls = [], [], []
    for _ in range(runs):
        p_wall, _ = spawn_and_wait([program], stdin_path)
        f_wall, _ = spawn_and_wait([floor], stdin_path)
        ratios.append(p_wall / f_wall)
        p_walls.append(p_wall)
        f_walls.append(f_wall)
    return (statistics.median(ratios), statistics.median(p_walls),
            statistics.median(f_walls))


def count_writes(program, stdin_path, workdir):
    """Writes to standard output during one run."""
    log = os.path.join(workdir, "strace.log")
    with open(stdin_path, "rb") as stdin:
        subprocess.run(["strace", "-f", "-o", log, "-e", "trace=write,writev",
                        program], stdin=stdin, stdout=subprocess.DEVNULL,
                       check=True)
    with open(log, encoding="utf-8", errors="replace") as f:
        return sum(1 for line in f if re.search(r"\bwritev?\(1,", line))


def count_instructions(program, stdin_path, workdir):
    """User-space instructions of one run, from callgrind."""
    out = os.path.join(workdir, "callgrind.out")
    with open(stdin_path, "rb") as stdin:
        run = subprocess.run(["valgrind", "--tool=callgrind",
                              f"--callgrind-out-file={out}", program],
                             stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, check=True)
    match = re.search(rb"Collected : (\d+)", run.stderr)
    return int(match.group(1))


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmHWM:\s+(\d+) kB", f.read()).group(1))


def read_until(fd, marker):
    seen = b""
    while marker not in seen:
        chunk = os.read(fd, 65536)
        if not chunk:
            sys.exit("the program ended before asking")
        seen = seen[-len(marker):] + chunk


def peak_memory(program, long_line_mib):
    """Peak resident KiB while waiting for the first answer, and after one
    answer line of long_line_mib MiB of spaces around "1"."""
    proc = subprocess.Popen([program], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE)
    out = proc.stdout.fileno()
    read_until(out, FIRST_PROMPT)
    idle = peak_kib(proc.pid)
    half = b" " * (long_line_mib * 1024 * 1024 // 2)
    # The output is drained meanwhile, so that neither side can block.
    drained = threading.Event()

    def drain():
        read_until(out, NEXT_PROMPT)
        drained.set()
    reader = threading.Thread(target=drain, daemon=True)
    reader.start()
    proc.stdin.write(half + b"1" + half + b"\n")
    proc.stdin.flush()
    reader.join(timeout=60)
    if not drained.is_set():
        proc.kill()
        sys.exit(f"{program} did not take the long line as the answer 1")
    long_line = peak_kib(proc.pid)
    proc.stdin.close()
    proc.stdout.read()
    proc.wait()
    return idle, long_line


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("floor")
    parser.add_argument("--quick", action="store_true",
                        help="fewer runs and lines: a rough picture quickly")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    floor = os.path.abspath(args.floor)
    startup_runs = 50 if args.quick else 200
    throughput_lines = 200_000 if args.quick else 1_000_000
    throughput_runs = 3 if args.quick else 5
    counted_lines = 10_000

    with tempfile.TemporaryDirectory() as workdir:
        many = os.path.join(workdir, "many")
        with open(many, "wb") as f:
            f.write(WRONG_ANSWER * throughput_lines)
        counted = os.path.join(workdir, "counted")
        with open(counted, "wb") as f:
            f.write(WRONG_ANSWER * counted_lines)

        print("startup...", file=sys.stderr)
        startup, p_start, f_start = paired_ratio(program, floor, os.devnull,
                                                 startup_runs, warmup=3)
        print("throughput...", file=sys.stderr)
        slowdown, p_many, f_many = paired_ratio(program, floor, many,
                                                throughput_runs, warmup=1)
        throughput = 1 / slowdown

        print("writes...", file=sys.stderr)
        writes = {}
        for name, path in (("program", program), ("floor", floor)):
            writes[name] = (count_writes(path, counted, workdir) -
                            count_writes(path, os.devnull, workdir)) / counted_lines

        print("instructions...", file=sys.stderr)
        instr = {}
        for name, path in (("program", program), ("floor", floor)):
            empty = count_instructions(path, os.devnull, workdir)
            full = count_instructions(path, counted, workdir)
            instr[name] = (empty, (full - empty) / counted_lines)

        print("memory...", file=sys.stderr)
        memory = {name: peak_memory(path, 256)
                  for name, path in (("program", program), ("floor", floor))}

    p_idle, p_long = memory["program"]
    f_idle, f_long = memory["floor"]
    rows = [
        ("start-up, empty input (median wall)", f"{p_start * 1e3:.2f} ms",
         f"{f_start * 1e3:.2f} ms", f"{startup:.2f}x"),
        (f"throughput, {throughput_lines:,} wrong answers",
         f"{throughput_lines / p_many:,.0f}/s", f"{throughput_lines / f_many:,.0f}/s",
         f"{throughput:.2f}x"),
        ("writes to stdout per answer", f"{writes['program']:.2f}",
         f"{writes['floor']:.2f}", ""),
        ("instructions, empty input", f"{instr['program'][0]:,}",
         f"{instr['floor'][0]:,}", f"{instr['program'][0] / instr['floor'][0]:.2f}x"),
        ("instructions per answer", f"{instr['program'][1]:.0f}",
         f"{instr['floor'][1]:.0f}", f"{instr['program'][1] / instr['floor'][1]:.2f}x"),
        ("peak memory, waiting for the first answer", f"{p_idle} KiB",
         f"{f_idle} KiB", f"{p_idle / f_idle:.2f}x"),
        ("peak memory after a 256 MiB answer line", f"{p_long} KiB",
         f"{f_long} KiB", f"+{p_long - p_idle} KiB"),
    ]
    print(f"{'':44} {'tormal':>16} {'floor':>16} {'ratio':>8}")
    for row in rows:
        print(f"{row[0]:44} {row[1]:>16} {row[2]:>16} {row[3]:>8}")
    print(f"compare: startup {startup:.2f}x floor, throughput {throughput:.2f}x "
          f"floor, writes/answer {writes['program']:.2f}, idle memory "
          f"{p_idle / f_idle:.2f}x floor (long line +{p_long - p_idle} KiB), "
          f"instructions per answer {instr['program'][1] / instr['floor'][1]:.2f}x floor")


if __name__ == "__main__":
    main()
