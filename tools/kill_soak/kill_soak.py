#!/usr/bin/env python3
"""Progress under kill: plays tools/kill_soak/play.txt under the runner and kills the game with
SIGKILL at a random moment, ROUNDS times, each in a fresh data folder whose path has spaces and
non-ASCII characters. After each kill: the store opens (no "damaged" file set aside), the game
boots to home, and every progress value is the one the last answer before the kill showed (a
write that returned is never lost) or the one the step in flight was writing (old or new, nothing
else). A reference run without a kill gives the values after each answer; the runner is
deterministic (fixed seed, game time only), so every round follows it.

Usage: kill_soak.py BUZZPAW_BINARY [ROUNDS] [SEED]
"""
import json, os, random, shutil, signal, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY = os.path.join(HERE, "play.txt")
ARGS = ["--headless", "--editor", "--seed", "7"]


def answers_of(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def reads_of(answers):
    """Every progress value the reference run read: (answer index, key, value)."""
    return [(i, a["key"], {k: a.get(k) for k in ("exists", "int", "float", "text")})
            for i, a in enumerate(answers) if a.get("cmd") == "store" and "exists" in a and "key" in a]


def store_values(binary, data_dir, keys):
    script = "\n".join(["until active Canvas/node_ui/node_zhuYe 5"] + ["store get " + k for k in keys]) + "\n"
    run = subprocess.run([binary] + ARGS + ["--data-dir", data_dir, "--script", "-"], input=script,
                         capture_output=True, text=True, timeout=120)
    answers = answers_of(run.stdout)
    booted = bool(answers) and answers[0].get("ok") is True
    return booted, {a["key"]: {k: a.get(k) for k in ("exists", "int", "float", "text")} for a in answers[1:]}


def main():
    binary = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    work = tempfile.mkdtemp(prefix="kill soak ")
    try:
        reference_dir = os.path.join(work, "reference 蜂蜜")
        ref = subprocess.run([binary] + ARGS + ["--data-dir", reference_dir, "--script", PLAY],
                             capture_output=True, text=True, timeout=600)
        answers = answers_of(ref.stdout)
        failed = [a for a in answers if not a.get("ok")]
        if ref.returncode != 0 or failed:
            print("kill soak: the reference run failed:", failed[:3] or ref.returncode)
            return 1
        reads = reads_of(answers)
        keys = sorted({key for _, key, _ in reads})
        # Game time runs far faster than wall time headless: kill moments spread over the run's length.
        started = time.monotonic()
        subprocess.run([binary] + ARGS + ["--data-dir", os.path.join(work, "timing"), "--script", PLAY],
                       capture_output=True, timeout=600)
        length = time.monotonic() - started
        problems = 0
        for round_number in range(1, rounds + 1):
            data_dir = os.path.join(work, "round %d 数据 ü" % round_number)
            game = subprocess.Popen([binary] + ARGS + ["--data-dir", data_dir, "--script", PLAY],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, length))
            game.send_signal(signal.SIGKILL)
            out, _ = game.communicate()
            # A line cut by the kill is not an answer.
            lines = out.decode("utf-8", "replace").split("\n")[:-1]
            seen = len(lines)
            booted, found = store_values(binary, data_dir, keys)
            wrong = []
            for key in keys:
                value = found.get(key)
                # Old: the key's last read among the answers seen; new: its next read after them.
                # Before its first read the game may not have written it at all.
                before = [v for i, k, v in reads if k == key and i < seen]
                after = [v for i, k, v in reads if k == key and i >= seen]
                allowed = [before[-1] if before else {"exists": False, "int": 0, "float": 0.0, "text": ""}]
                if after:
                    allowed.append(after[0])
                if value not in allowed:
                    wrong.append((key, value, allowed))
            damaged = [name for name in os.listdir(data_dir) if ".damaged" in name or ".foreign" in name] \
                if os.path.isdir(data_dir) else []
            if not booted or wrong or damaged:
                problems += 1
                print("kill soak: round %d (killed after %d answers): booted=%s damaged=%s wrong=%s"
                      % (round_number, seen, booted, damaged, wrong[:3]))
            shutil.rmtree(data_dir, ignore_errors=True)
        print("kill soak: %d rounds, %d with a problem" % (rounds, problems))
        return 1 if problems else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
