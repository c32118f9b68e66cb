#!/usr/bin/env python3
"""Instruction counts of the swarm bench: the game's window of 100 physics steps against its bare
Box2D replay, per case, under callgrind (the load of the machine does not move them). The game's
count is windowFrame's, less the recorder that feeds the replay; the replay's is its stepping
alone (stepsOnBareBox2d), without the bookkeeping done before its clock starts.

Usage: swarm_instructions.py [--keep DIR] BENCH_BINARY [CASE...]
       CASE like Chasing/300 (all six when none); the cases run at once, one process each.
"""
import os, re, subprocess, sys, tempfile

CASES = ["Bouncing/20", "Bouncing/100", "Bouncing/300", "Chasing/20", "Chasing/100", "Chasing/300"]


def inclusive(out_file, names):
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out_file],
                          capture_output=True, text=True, check=True).stdout
    found = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\(.*?\)\s+(\S.*)$", line)
        if not m:
            continue
        for name in names:
            if name in m.group(2) and name not in found:
                found[name] = int(m.group(1).replace(",", ""))
    return found


def main():
    args = sys.argv[1:]
    keep = None
    if len(args) >= 2 and args[0] == "--keep":
        keep, args = args[1], args[2:]
    if not args:
        print(__doc__)
        return 2
    binary, cases = args[0], args[1:] or CASES
    work = keep or tempfile.mkdtemp(prefix="buzzpaw-swarm-cg-")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    runs = []
    for case in cases:
        out = os.path.join(work, case.replace("/", "_") + ".out")
        log = open(os.path.join(work, case.replace("/", "_") + ".txt"), "w")
        cmd = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
               "--toggle-collect=*windowFrame*", "--toggle-collect=*stepsOnBareBox2d*",
               binary, "--benchmark_filter=BM_Swarm%s/" % case]
        runs.append((case, out, log, subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)))
    status = 0
    print("| case | game | replay | game ÷ replay | world hash |")
    print("|---|---|---|---|---|")
    for case, out, log, proc in runs:
        proc.wait()
        log.close()
        text = open(log.name).read()
        label = re.search(r"hash ([0-9a-f]{16})", text)
        if proc.returncode != 0 or not label:
            print("| %s | failed (see %s) | | | |" % (case, log.name))
            status = 1
            continue
        got = inclusive(out, ["windowFrame", "Recorder::observe(", "stepsOnBareBox2d"])
        game = got["windowFrame"] - got.get("Recorder::observe(", 0)
        replay = got["stepsOnBareBox2d"]
        print("| %s | %.2f M | %.2f M | %.3f | %s |" % (case, game / 1e6, replay / 1e6, game / replay, label.group(1)))
    return status


if __name__ == "__main__":
    sys.exit(main())
