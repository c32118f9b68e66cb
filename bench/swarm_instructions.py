#!/usr/bin/env python3
"""Instruction counts of the swarm bench: the game's window of 100 physics steps against its bare
Box2D replay, per case, under callgrind (the load of the machine does not move them). The game's
count is windowFrame's, less the recorder that feeds the replay; the replay's is its stepping
alone (stepsOnBareBox2d), without the bookkeeping done before its clock starts. The bullets
column is the window's body-steps stepped as bullets and the bodies that were one (0 / 0: the
world of that case was bullet-free under valgrind, whose runs differ from native ones).

Usage: swarm_instructions.py [--keep DIR] [--jobs N] BENCH_BINARY [CASE...]
       CASE like Chasing/300 (all six when none); N cases at a time, one process each (3).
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
    keep, jobs = None, 3
    while len(args) >= 2 and args[0] in ("--keep", "--jobs"):
        if args[0] == "--keep":
            keep = args[1]
        else:
            jobs = max(1, int(args[1]))
        args = args[2:]
    if not args:
        print(__doc__)
        return 2
    binary, cases = args[0], args[1:] or CASES
    work = keep or tempfile.mkdtemp(prefix="buzzpaw-swarm-cg-")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    runs, running = [], []
    for case in cases:
        if len(running) >= jobs:
            running.pop(0).wait()
        out = os.path.join(work, case.replace("/", "_") + ".out")
        log = open(os.path.join(work, case.replace("/", "_") + ".txt"), "w")
        cmd = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
               "--toggle-collect=*windowFrame*", "--toggle-collect=*stepsOnBareBox2d*",
               binary, "--benchmark_filter=BM_Swarm%s/" % case]
        proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)
        running.append(proc)
        runs.append((case, out, log, proc))
    status = 0
    print("| case | game | replay | game ÷ replay | bullets (steps / bodies) | world hash |")
    print("|---|---|---|---|---|---|")
    for case, out, log, proc in runs:
        proc.wait()
        log.close()
        text = open(log.name).read()
        label = re.search(r"hash ([0-9a-f]{16})", text)
        if proc.returncode != 0 or not label:
            print("| %s | failed (see %s) | | | | |" % (case, log.name))
            status = 1
            continue
        got = inclusive(out, ["windowFrame", "Recorder::observe(", "stepsOnBareBox2d"])
        game = got["windowFrame"] - got.get("Recorder::observe(", 0)
        replay = got["stepsOnBareBox2d"]
        steps = re.search(r"bullet_steps=(\d+)", text)
        bodies = re.search(r"bullet_bodies=(\d+)", text)
        bullets = "%s / %s" % (steps.group(1), bodies.group(1)) if steps and bodies else "not counted"
        print("| %s | %.2f M | %.2f M | %.3f | %s | %s |"
              % (case, game / 1e6, replay / 1e6, game / replay, bullets, label.group(1)))
    return status


if __name__ == "__main__":
    sys.exit(main())
