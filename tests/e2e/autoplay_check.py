#!/usr/bin/env python3
"""Plays 20 levels with the automatic player, headless, and checks that the store it leaves is
consistent: every level played is open, finished in at least one mode and has a best score;
the levels never finished have no best score; counters are in range; the decoy list of the
game in progress is complete. The summary line must report the levels completed and, over 20
levels or more, at least one hint and at least one miss.

With --ads-provider test the save folder gets a settings.ini choosing the desktop's stand-in
advertising provider, whose interstitial closes only on a tap; the run must then report at
least one advertisement closed (the level-complete dialog shows one every fifth completion).

    autoplay_check.py --binary TARNWICK --work DIR [--levels N] [--size WxH] [--seed S]
                      [--ads-provider test]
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
    parser.add_argument("--levels", type=int, default=20)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--ads-provider", choices=["none", "test"])
    args = parser.parse_args()
    if args.ads_provider == "test" and args.levels < 5:
        parser.error("--ads-provider test needs --levels 5 or more to meet an advertisement")

    shutil.rmtree(args.work, ignore_errors=True)
    save = os.path.join(os.path.abspath(args.work), "save")
    os.makedirs(save)
    if args.ads_provider:
        with open(os.path.join(save, "settings.ini"), "w") as settings:
            settings.write("ads_provider=%s\n" % args.ads_provider)
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver")
    command = [os.path.abspath(args.binary), "--headless", "--seed", args.seed, "--size", args.size,
               "--save-dir", save, "--autoplay", str(args.levels)]
    result = subprocess.run(command, cwd=args.work, env=env, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        fail("exit status %d\ncommand: %s\n%s" % (result.returncode, " ".join(command), result.stderr[-4000:]))
    summary = [line for line in result.stdout.splitlines() if line.startswith("autoplay:")]
    if not summary or not summary[-1].startswith("autoplay: %d level(s) completed" % args.levels):
        fail("no summary of %d completed levels in the output:\n%s" % (args.levels, result.stdout[-2000:]))
    counts = {}
    for what in ("misses", "hints", "ads closed"):
        found = re.search(r"(\d+) %s\b" % what, summary[-1])
        if not found:
            fail("the summary does not say how many %s: %s" % (what, summary[-1]))
        counts[what] = int(found.group(1))
    if args.levels >= 20:
        for what in ("hints", "misses"):
            if counts[what] < 1:
                fail("no %s over %d levels: %s" % (what, args.levels, summary[-1]))
    if args.ads_provider == "test" and counts["ads closed"] < 1:
        fail("no advertisement was closed with the test provider: %s" % summary[-1])
    if args.ads_provider != "test" and counts["ads closed"] != 0:
        fail("advertisements closed without an advertising provider: %s" % summary[-1])

    store = os.path.join(save, "tarnwick.sqlite")
    if not os.path.exists(store):
        fail("no store in " + save)
    with sqlite3.connect(store) as db:
        entries = {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM entries")}

    def get(key, kind):
        if key not in entries:
            fail("the store lacks " + key)
        if entries[key][0] != kind:
            fail("%s is a %s, expected %s" % (key, entries[key][0], kind))
        return entries[key][1]

    levels = sorted({k.split("_", 1)[0] for k in entries if k.endswith("_saveleveldata_enabled")})
    if len(levels) < args.levels:
        fail("only %d levels in the store: %s" % (len(levels), levels))
    finished_levels = 0
    for i, level in enumerate(levels):
        modes = [get(level + suffix, "bool") for suffix in
                 ("_saveleveldata_picture_model", "_saveleveldata_silhouette_mode", "_saveleveldata_word_model")]
        enabled = get(level + "_saveleveldata_enabled", "bool")
        best = get(level + "_saveleveldata_highestscore", "int")
        if any(modes):
            finished_levels += 1
            if not enabled:
                fail("level %s is finished but not open" % level)
            if best <= 0:
                fail("level %s is finished with best score %d" % (level, best))
            if i + 1 < len(levels) and not get(levels[i + 1] + "_saveleveldata_enabled", "bool"):
                fail("level %s is finished but the next level %s is locked" % (level, levels[i + 1]))
        elif best != 0:
            fail("level %s was never finished but has best score %d" % (level, best))
        if i == 0 and not enabled:
            fail("the first level is locked")
    if finished_levels < min(args.levels, len(levels)):
        fail("%d levels finished after %d completions" % (finished_levels, args.levels))

    if get("savedata_hint_number", "int") < 0:
        fail("negative hint stock")
    if not get("savedata_isAlradyShowTutorial", "bool"):
        fail("the tutorial is not marked as shown")
    decoys = get("spritenames_info_length", "int")
    for i in range(decoys):
        get("spritenames_info_name%d" % i, "string")
    if get("gamedata_isHaveSavedGame", "bool"):
        length = get("saveresumeinfodata_length", "int")
        for i in range(length):
            get("saveresumeinfodata_name%d" % i, "string")
    print("e2e: ok: autoplay %d levels (%s)" % (args.levels, summary[-1]))


if __name__ == "__main__":
    main()
