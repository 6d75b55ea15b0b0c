#!/usr/bin/env python3
"""Runs the monkey headless and checks its verdict.

Without --break: the run must end with status 0, the summary must say that every invariant
holds and, with --min-wins, that at least that many levels were won.

With --break: the save folder starts with a store whose level 02 is finished but locked
("finished => playable" broken); a short run must then end with status 1 and name that rule
on the error output.

With --damage KIND --assets PACK: the run plays a copy of the pack with a fault the monkey must
see while it plays, end with status 1 and name on the error output:
  picture   every level's word sheet lacks its first picture: a level opens without its play
            scene (and an error is logged);
  particle  the particle effect of a find is not a plist: an error is logged at the first find.

    monkey_check.py --binary TARNWICK --work DIR --events N [--seed S] [--min-wins W]
                    [--break | --damage KIND --assets PACK]
"""
import argparse
import glob
import os
import re
import shutil
import sqlite3
import subprocess
import sys


def fail(message):
    print("e2e: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


# What the error output must hold for each kind of damage.
DAMAGE_NAMED = {
    "picture": ["opened without its play scene", "_word.plist"],
    "particle": ["an error was logged", "particles/tap_correct.plist"],
}


def damage_pack(source, target, kind):
    shutil.copytree(source, target)
    if kind == "picture":
        sheets = glob.glob(os.path.join(target, "ui-1024X768", "maps", "*", "*_word.plist"))
        if not sheets:
            fail("no word sheet in " + source)
        for sheet in sheets:
            with open(sheet, encoding="utf-8") as f:
                text = f.read()
            # The first frame's entry, from its key to the end of its dict.
            frames = text.index("<key>frames</key>")
            start = text.index("<key>", frames + len("<key>frames</key>"))
            end = text.index("</dict>", start) + len("</dict>")
            with open(sheet, "w", encoding="utf-8") as f:
                f.write(text[:start] + text[end:])
    elif kind == "particle":
        with open(os.path.join(target, "particles", "tap_correct.plist"), "w", encoding="utf-8") as f:
            f.write("not a plist\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--events", type=int, required=True)
    parser.add_argument("--seed", default="1")
    parser.add_argument("--min-wins", type=int, default=0)
    parser.add_argument("--break", dest="broken", action="store_true")
    parser.add_argument("--damage", choices=sorted(DAMAGE_NAMED))
    parser.add_argument("--assets")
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
    if args.damage:
        if not args.assets:
            fail("--damage needs --assets")
        pack = os.path.join(os.path.abspath(args.work), "pack")
        damage_pack(args.assets, pack, args.damage)
        command += ["--assets", pack]
    result = subprocess.run(command, cwd=args.work, env=env, capture_output=True, text=True, timeout=args.timeout)
    # A run that saw a fault stops there, after fewer events.
    expected = r"monkey: \d+ event\(s\)" if args.damage else r"monkey: %d event\(s\)" % args.events
    summary = [line for line in result.stdout.splitlines() if re.match(expected, line)]
    if not summary:
        fail("no summary of %d events (status %d)\n%s\n%s" % (args.events, result.returncode, result.stdout[-2000:],
                                                              result.stderr[-4000:]))
    if args.damage:
        if result.returncode != 1:
            fail("status %d for a pack with a damaged %s, expected 1\n%s" % (result.returncode, args.damage,
                                                                            summary[-1]))
        # The faults, as the summary lists them.
        faults = [line for line in result.stdout.splitlines() if line.startswith("monkey: fault: ")]
        for part in DAMAGE_NAMED[args.damage]:
            if not any(part in line for line in faults):
                fail("no fault names \"%s\" for the damaged %s:\n%s" % (part, args.damage, "\n".join(faults)))
        if "faults seen" not in summary[-1]:
            fail("the summary gives no failed verdict: " + summary[-1])
        if not any(line.startswith("tarnwick: monkey: event ") for line in result.stderr.splitlines()):
            fail("the error output names no fault:\n" + result.stderr[-2000:])
        print("e2e: ok: monkey names the damaged %s: %s" % (args.damage, " | ".join(faults)))
        return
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
