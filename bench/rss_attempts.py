#!/usr/bin/env python3
"""Resident memory over a long session: plays N level-1 attempts through the scripted runner (a
stroke beside the dog, the stinging, the loss and the restart) and prints the runner's VmRSS from
/proc every STEP attempts. Usage: bench/rss_attempts.py build/buzzpaw [N=3000] [STEP=500]"""
import subprocess
import sys
import tempfile


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return -1


def main():
    binary = sys.argv[1]
    attempts = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    step = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    data = tempfile.mkdtemp(prefix="rss_")
    game = subprocess.Popen([binary, "--headless", "--data-dir", data, "--seed", "1", "--script", "-"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, bufsize=1)

    def run(*commands):
        for command in commands:
            game.stdin.write(command + "\n")
        game.stdin.flush()
        for _ in commands:
            game.stdout.readline()

    run("seconds 3", "tap Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi", "seconds 1")
    print(f"attempts 0: {rss_mb(game.pid):.1f} MB", flush=True)
    stroke = ["touch down 700 1100", "frames 1"]
    for x in range(720, 880, 20):
        stroke += [f"touch move {x} 1100", "frames 1"]
    stroke += ["touch up"]
    for i in range(1, attempts + 1):
        run(*stroke, "until active Canvas/node_ui/node_jieSuan 20",
            "until inactive Canvas/node_ui/node_jieSuan 5", "frames 2")
        if i % step == 0:
            print(f"attempts {i}: {rss_mb(game.pid):.1f} MB", flush=True)
    game.stdin.close()
    game.wait()


main()
