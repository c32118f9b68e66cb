#!/usr/bin/env python3
"""Determinism across builds: plays tests/scenarios/determinism_play.txt with every binary given
(RUNS times each, in fresh data folders) and compares the state hash after every attempt (every
physics body's pose and velocity to the bit, every stored value). The same script and seed must
give the same hashes whatever the build: optimisation level, sanitizers, or a loaded machine.

Usage: compare_builds.py [--runs N] BINARY [BINARY...]      exit status 1 on any difference
"""
import json, os, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests", "scenarios", "determinism_play.txt")
ARGS = ["--headless", "--editor", "--seed", "11"]


def hashes(binary, data_dir):
    run = subprocess.run([binary] + ARGS + ["--data-dir", data_dir, "--script", SCRIPT],
                         capture_output=True, text=True, timeout=900)
    answers = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]
    failed = [a for a in answers if not a.get("ok")]
    if run.returncode != 0 or failed:
        raise SystemExit("determinism: %s failed the script: %s" % (binary, failed[:2] or run.returncode))
    return [(a["id"], a["bodies"], a["hash"]) for a in answers if a.get("cmd") == "hash"]


def main():
    args = sys.argv[1:]
    runs = 1
    if len(args) >= 2 and args[0] == "--runs":
        runs, args = int(args[1]), args[2:]
    if not args:
        print(__doc__)
        return 2
    work = tempfile.mkdtemp(prefix="buzzpaw-determinism-")
    reference, reference_name, status = None, None, 0
    for binary in args:
        for run in range(runs):
            got = hashes(binary, os.path.join(work, "%d-%d" % (args.index(binary), run)))
            name = "%s (run %d)" % (binary, run + 1)
            if reference is None:
                reference, reference_name = got, name
                continue
            if got != reference:
                status = 1
                for mine, theirs in zip(got, reference):
                    if mine != theirs:
                        print("determinism: %s differs from %s first at %s: %s against %s"
                              % (name, reference_name, mine[0], mine[1:], theirs[1:]))
                        break
                else:
                    print("determinism: %s gives %d hashes, %s %d" % (name, len(got), reference_name, len(reference)))
    subprocess.run(["rm", "-rf", work])
    if status == 0:
        print("determinism: %d hashes equal over %d run(s) of %d build(s); %s is %s"
              % (len(reference), runs * len(args), len(args), reference[-2][0], reference[-2][2]))
    return status


if __name__ == "__main__":
    sys.exit(main())
