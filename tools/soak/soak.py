#!/usr/bin/env python3
"""Soak: MINUTES of game time of scripted play under the runner (levels won and lost by id, the
rewarded and full-screen ads they bring, the settings, the skin shop with purchases, level
select, the hint and the restart of the HUD, a screenshot each minute so the renderer runs too).
Each minute of game time it samples the resident memory and the frames' wall times (the
runner's `perf`) and reads the log: an error line fails the soak, as do a failed command, memory
growing more than 2 MB from the end of the fifth minute on, or frames getting slower: the mean
processor time of a frame over the last ten minutes more than 1.5 times that of minutes 6 to 15
(processor time, not wall time, so that other work on the machine does not count; wall times
are printed beside it).

With --valgrind the game runs under valgrind memcheck instead (default 5 minutes): every error
and every definitely lost block fails it; memory and frame times are not judged there.

Usage: soak.py [--valgrind] [--minutes N] [--seed N] BUZZPAW_BINARY
"""
import json, os, re, shutil, subprocess, sys, tempfile, time

LEVELS = ["1015", "1012", "1003", "1010", "1014", "1005", "1004", "1007", "1001", "1009", "1006", "1011",
          "1008", "1002", "602"] + [str(i) for i in range(1016, 1021)] + [str(i) for i in range(2001, 2027)]
HOME = "Canvas/node_ui/node_zhuYe"
RESULTS = "Canvas/node_ui/node_jieSuan"
HUD = "Canvas/node_ui/node_guanQiaUI"
SETTINGS = "Canvas/node_ui/node_sheZhi/node_kuang"
SHOP = "Canvas/node_ui/node_piFuShangDian"
SELECT = "Canvas/node_ui/node_guanQiaXuanZe"
GROWTH_LIMIT_KB = 2048


class Game:
    def __init__(self, command, transcript):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.transcript = open(transcript, "w")
        self.failed = []
        self.errors = []

    def run(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer_line = self.proc.stdout.readline()
        if not answer_line:
            raise SystemExit("soak: the game ended during \"%s\" (exit %s)" % (line, self.proc.wait()))
        answer = json.loads(answer_line)
        self.transcript.write(line + "\n    " + answer_line)
        if not answer.get("ok"):
            self.failed.append((line, answer.get("error")))
        return answer

    def time(self):
        return self.run("frames 0")["time"]

    def read_log(self):
        for text in self.run("log")["lines"]:
            if text.startswith("error"):
                self.errors.append(text)
        self.run("events")

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait()


def home(game):
    if game.run("active " + HOME)["hierarchy"]:
        return
    if game.run("active " + RESULTS)["hierarchy"]:
        game.run("tap %s/btn_zhuYe" % RESULTS)
    elif game.run("active " + HUD)["hierarchy"]:
        game.run("tap %s/btn_zhuYe" % HUD)
    game.run("until active %s 12" % HOME)


def cycle(game, level):
    # A win, then the rewarded video of the results screen (closed after the reward's countdown).
    # The full-screen ad that may come before a level is closed at once: an attempt waits a
    # second for its level.
    game.run("ads dismiss-after 0.3")
    game.run("attempt %s hint" % level)
    game.run("ads dismiss-after 5.5")
    game.run("until active %s 2" % RESULTS)
    game.run("seconds 0.6")
    game.run("tap %s/node_shuYing/node_win/btn_kanShiPin" % RESULTS)
    game.run("seconds 7")
    # A loss: the level comes back at once; the HUD's restart, its hint, then home.
    game.run("ads dismiss-after 0.3")
    game.run("attempt %s none" % level)
    game.run("ads dismiss-after 5.5")
    game.run("seconds 1")
    game.run("tap %s/btn_shuaXin" % HUD)
    game.run("seconds 1")
    game.run("tap %s/btn_dengPao" % HUD)
    game.run("seconds 7")
    home(game)
    # The home screen's panels: settings switched there and back, the shop, level select.
    game.run("tap %s/btn_sheZhi" % HOME)
    game.run("seconds 0.4")
    for switch in ("node_yinYue/btn_kaiGuan_music", "node_zhenDong/btn_kaiGuan_vibrate"):
        game.run("tap %s/%s" % (SETTINGS, switch))
        game.run("tap %s/%s" % (SETTINGS, switch))
    game.run("tap %s/btn_guanBi" % SETTINGS)
    game.run("seconds 0.4")
    game.run("store set pp_jinBi int %d" % (game.run("store get pp_jinBi")["int"] + 300))
    game.run("tap %s/btn_piFuShangDian" % HOME)
    game.run("seconds 0.4")
    game.run("tap %s/btn_suiJiJieSuo" % SHOP)
    game.run("seconds 0.6")
    if game.run("active Canvas/node_ui/node_huoDePiFu")["hierarchy"]:
        game.run("tap Canvas/node_ui/node_huoDePiFu/node_kuang/btn_queDing")
        game.run("seconds 0.3")
    game.run("tap %s/btn_fanHui" % SHOP)
    game.run("seconds 0.4")
    game.run("tap %s/btn_guanQiaXuanZe" % HOME)
    game.run("seconds 0.6")
    game.run("tap %s/btn_fanHui" % SELECT)
    game.run("seconds 0.4")


def main():
    args = sys.argv[1:]
    valgrind = "--valgrind" in args
    args = [a for a in args if a != "--valgrind"]
    minutes, seed = (5 if valgrind else 60), 3
    while len(args) > 1 and args[0] in ("--minutes", "--seed"):
        if args[0] == "--minutes":
            minutes = float(args[1])
        else:
            seed = int(args[1])
        args = args[2:]
    if len(args) != 1:
        print(__doc__)
        return 2
    binary = os.path.abspath(args[0])
    work = tempfile.mkdtemp(prefix="buzzpaw-soak-")
    command = [binary, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, "data"), "--script", "-"]
    valgrind_log = os.path.join(work, "valgrind.log")
    if valgrind:
        command = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
                   "--errors-for-leak-kinds=definite", "--log-file=" + valgrind_log] + command
    started = time.monotonic()
    game = Game(command, os.path.join(work, "transcript.txt"))
    game.run("until active %s %d" % (HOME, 60 if valgrind else 5))
    samples = []  # (minute, residentKb, frameMsMean, frameMsMax, framesOver20ms, frameCpuMsMean)
    next_minute, index, attempts = 1, 0, 0
    game.run("perf")
    while True:
        cycle(game, LEVELS[index % len(LEVELS)])
        index += 1
        attempts += 2
        game.read_log()
        now = game.time()
        while now >= next_minute * 60 and next_minute <= minutes:
            game.run("screenshot " + os.path.join(work, "minute.png"))
            perf = game.run("perf")
            samples.append((next_minute, perf["residentKb"], perf["frameMsMean"], perf["frameMsMax"],
                            perf["framesOver20ms"], perf["frameCpuMsMean"]))
            print("minute %3d: %6d KiB, frames %.3f ms mean, %.2f ms max, %d over 20 ms, %.3f ms processor time"
                  % samples[-1], flush=True)
            next_minute += 1
        if next_minute > minutes:
            break
    status = game.close()
    wall = time.monotonic() - started
    problems = []
    if status != 0:
        problems.append("the game exited with %s" % status)
    problems += ["a command failed: %s (%s)" % f for f in game.failed[:10]]
    problems += ["error line: " + e for e in game.errors[:10]]
    print("soak: %g minutes of game time, %d cycles, %d attempts, %.0f s of wall time" % (minutes, index, attempts, wall))
    if valgrind:
        text = open(valgrind_log).read()
        summary = re.findall(r"ERROR SUMMARY: ([\d,]+) errors", text)
        definite = re.findall(r"definitely lost: ([\d,]+) bytes in ([\d,]+) blocks", text)
        freed = "All heap blocks were freed" in text
        for line in re.findall(r"==\d+== +((?:definitely|indirectly|possibly) lost: .*|still reachable: .*|ERROR SUMMARY: .*)", text):
            print("valgrind: " + line)
        if not summary:
            problems.append("valgrind gave no error summary; its log: " + valgrind_log)
        elif summary[-1] != "0":
            problems.append("valgrind found %s errors; its log: %s" % (summary[-1], valgrind_log))
        if not freed and not definite:
            problems.append("valgrind gave no leak summary; its log: " + valgrind_log)
        elif definite and definite[-1][0] != "0":
            problems.append("valgrind: %s bytes definitely lost; its log: %s" % (definite[-1][0], valgrind_log))
    else:
        after_five = [s for s in samples if s[0] >= 5]
        if after_five:
            growth = max(s[1] for s in after_five) - after_five[0][1]
            print("memory: %d KiB at minute 5, %d KiB at the end, %d KiB most above minute 5 (limit %d)"
                  % (after_five[0][1], samples[-1][1], growth, GROWTH_LIMIT_KB))
            if growth > GROWTH_LIMIT_KB:
                problems.append("memory grew by %d KiB after minute 5" % growth)
        early = [s[5] for s in samples if 6 <= s[0] <= 15]
        late = [s[5] for s in samples[-10:]]
        if early and len(samples) >= 25:
            early_mean, late_mean = sum(early) / len(early), sum(late) / len(late)
            print("frames: %.3f ms processor time a frame in minutes 6-15, %.3f ms in the last ten; wall time "
                  "%.3f ms mean, %.2f ms the longest frame, %d over 20 ms"
                  % (early_mean, late_mean, sum(s[2] for s in samples) / len(samples), max(s[3] for s in samples),
                     sum(s[4] for s in samples)))
            if late_mean > 1.5 * early_mean:
                problems.append("frames got slower: %.3f ms against %.3f ms" % (late_mean, early_mean))
    for p in problems:
        print("soak: " + p)
    if problems:
        print("soak: the commands and answers are in " + game.transcript.name)
    if not problems:
        shutil.rmtree(work, ignore_errors=True)
    print("soak: " + ("FAILED" if problems else "passed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
