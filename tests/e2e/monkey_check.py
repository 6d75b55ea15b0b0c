#!/usr/bin/env python3
"""Runs the monkey headless and checks its verdict.

Without --break: the run must end with status 0, the summary must say that every invariant
holds and, with --min-wins, that at least that many levels were won.

With --break: the save folder starts with a store whose level 02 is finished but locked
("finished => playable" broken); a short run must then end with status 1 and name that rule
on the error output.

    monkey_check.py --binary TARNWICK --work DIR --events N [--seed S] [--min-wins W] [--break]
"""
import argparse
import os
import re
import shutil
import sqlite3
import subprocess
import sys


def fail(message):
    print("e2e: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--events", type=int, required=True)
    parser.add_argument("--seed", default="1")
    parser.add_argument("--min-wins", type=int, default=0)
    parser.add_argument("--break", dest="broken", action="store_true")
    parser.add_argument("--timeout", type=int, default=600)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    save = os.path.join(os.path.abspath(args.work), "save")
    os.makedirs(save)
    if args.broken:
        with sqlite3.connect(os.path.join(save, "tarnwick.sqlite")) as db:
            db.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
            db.executemany("INSERT INTO entries VALUES (?, ?, ?)", [
                ("savedata_isfirstloadsavegamedata", "bool", 0),
                ("savedata_hint_number", "int", 5),
                ("01_saveleveldata_enabled", "bool", 1),
                ("02_saveleveldata_enabled", "bool", 0),
                ("02_saveleveldata_word_model", "bool", 1),
            ])
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver")
    command = [os.path.abspath(args.binary), "--seed", args.seed, "--save-dir", save, "--monkey", str(args.events)]
    result = subprocess.run(command, cwd=args.work, env=env, capture_output=True, text=True, timeout=args.timeout)
    summary = [line for line in result.stdout.splitlines() if line.startswith("monkey: %d event(s)" % args.events)]
    if not summary:
        fail("no summary of %d events (status %d)\n%s\n%s" % (args.events, result.returncode, result.stdout[-2000:],
                                                              result.stderr[-4000:]))
    if args.broken:
        if result.returncode != 1:
            fail("status %d for a store with a finished but locked level, expected 1" % result.returncode)
        if "finished => playable" not in result.stderr or "02" not in result.stderr:
            fail("the error output does not name the broken rule:\n" + result.stderr[-2000:])
        print("e2e: ok: monkey names the broken rule")
        return
    if result.returncode != 0:
        fail("exit status %d\ncommand: %s\n%s\n%s" % (result.returncode, " ".join(command), summary[-1],
                                                      result.stderr[-4000:]))
    if "every invariant holds" not in summary[-1]:
        fail("the summary gives no clean verdict: " + summary[-1])
    wins = int(re.search(r"(\d+) level\(s\) won", summary[-1]).group(1))
    if wins < args.min_wins:
        fail("%d level(s) won, expected at least %d: %s" % (wins, args.min_wins, summary[-1]))
    print("e2e: ok: " + summary[-1])


if __name__ == "__main__":
    main()
