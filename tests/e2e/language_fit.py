#!/usr/bin/env python3
"""Plays every screen with a text in one language at one window size and measures each label
against its box: every text a player reads (not a number or a clock) that is fitted into a box
keeps within it at a legible size, one sized to its own strip (a legend of keys) is drawn large
enough, and none is cut by the screen's edge. Two runs: one as the game starts, one with
relaxed mode and larger text on. The screenshots and dumps stay in WORK_DIR to be looked at.

    language_fit.py --binary TARNWICK --language TAG --size WxH --work WORK_DIR
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

# Seed 1's sixteen targets of the first level; on the widest shapes the last three lie under the
# tray until the picture is dragged up.
TARGETS = ["light-bulb", "ball-of-yarn", "bell", "television", "telephone", "safety-pin", "headphones", "balloon",
           "pencil", "christmas-tree", "dolls", "hamster", "snowman"]
LOW_TARGETS = ["bowling-pin", "toy-train", "santa"]
# Texts that say no word: clocks, scores, counts, page numbers.
NUMBERS = re.compile(r"^[\d\s:/+\-.,%]*$")
# A text that is not fitted into a box (it makes its own strip) is drawn at least this large, in
# design points.
MIN_UNBOXED_POINTS = 16


def tour(width, height, relaxed):
    """The script: every screen dumped (and shot) as NAME.json and NAME.png."""
    cx, cy = width // 2, height // 2
    lines = ["wait 3"]

    def shot(name):
        lines.extend(["dump %s.json" % name, "screenshot %s.png" % name])

    shot("home")
    lines += ["tapnode frame:ui01_btn_setting.png", "wait 2"]
    if relaxed:
        lines += ["tapnode name:option_large_text", "wait 0.5", "tapnode name:option_relaxed_mode", "wait 0.5"]
    shot("settings")
    if not relaxed:
        lines += ["tapnode name:option_language", "wait 1"]
        shot("languages")
        lines += ["key back", "wait 1", "tapnode frame:ui07_delete.png", "wait 1"]
        shot("delete")
        lines += ["key back", "wait 1"]
    lines += ["tapnode frame:ui07_close.png", "wait 1"]
    if not relaxed:
        lines += ["key back", "wait 1"]
        shot("quit")
        lines += ["key back", "wait 1"]
    lines += ["tapnode frame:ui01_btn_play.png", "wait 1.5"]
    if not relaxed:
        lines += ["tapnode name:level_02", "wait 1"]
        shot("locked")
        lines += ["key back", "wait 1"]
    lines += ["tapnode name:level_01", "wait 1.5"]
    shot("modes")
    lines += ["tapnode frame:ui02_word.png", "wait 1.5"]
    # The tutorial turned with the keyboard, so that each page shows its keys too.
    lines += ["key Tab", "wait 0.5"]
    for page in (1, 2, 3):
        shot("tutorial_%d" % page)
        lines += ["key Return", "wait 1"]
    lines += ["wait 0.5"]
    shot("play")
    lines += ["tapnode frame:ui04_pause.png", "wait 1"]
    shot("pause")
    lines += ["key Tab", "wait 0.5"]
    shot("pause_keys")
    if not relaxed:
        lines += ["tapnode frame:ui06_replay.png", "wait 1"]
        shot("restart")
        lines += ["key back", "wait 1"]
    lines += ["tapnode frame:ui06_settings.png", "wait 2"]
    if relaxed:
        # Off during a relaxed level: the note says the clock comes back with the next one.
        lines += ["tapnode name:option_relaxed_mode", "wait 0.5"]
    shot("pause_settings")
    lines += ["tapnode frame:ui07_close.png", "wait 1", "tapnode frame:ui06_play.png", "wait 1"]
    for target in TARGETS:
        lines += ["tapnode name:" + target, "wait 0.7"]
    if width * 3 > height * 4:
        lines += ["drag %d %d %d %d 0.5" % (cx, height * 26 // 100, cx, height * 2 // 100), "wait 0.5"]
    for target in LOW_TARGETS:
        lines += ["tapnode name:" + target, "wait 0.7"]
    lines += ["wait 3"]
    shot("complete")
    if not relaxed:
        lines += ["tapnode frame:ui05_replay.png", "wait 125"]
        shot("over")
    lines.append("quit")
    return "\n".join(lines) + "\n"


def nodes(node, clip=None):
    """Every node with the rectangle its drawing is clipped to (a scroll view's window), or None."""
    yield node, clip
    if "clip" in node:
        clip = node["clip"]
    for child in node.get("children", []):
        yield from nodes(child, clip)


def within(r, box):
    return r["x"] >= box["x"] - 1 and r["y"] >= box["y"] - 1 and r["x"] + r["w"] <= box["x"] + box["w"] + 1 and \
        r["y"] + r["h"] <= box["y"] + box["h"] + 1


def apart(r, box):
    return r["x"] >= box["x"] + box["w"] or r["y"] >= box["y"] + box["h"] or r["x"] + r["w"] <= box["x"] or \
        r["y"] + r["h"] <= box["y"]


def check(dump_path, width, height):
    with open(dump_path, encoding="utf-8") as f:
        root = json.load(f)
    # Design points to the screen's pixels: the design covers the screen's shorter side.
    scale = min(width / 1024.0, height / 768.0)
    screen = {"x": 0, "y": 0, "w": width, "h": height}
    problems = []
    for n, clip in nodes(root):
        if n["type"] != "Label" or not n["visible"] or not n["text"].strip() or NUMBERS.match(n["text"]):
            continue
        what = "%r" % n["text"]
        r = n["rect"]
        box = clip or screen
        if apart(r, box) or apart(r, screen):
            continue  # scrolled away (the tray's other pages)
        if not within(r, box) or not within(r, screen):
            problems.append("%s is cut by the %s's edge (%.0f, %.0f, %.0f x %.0f)" %
                            (what, "tray" if clip else "screen", r["x"], r["y"], r["w"], r["h"]))
        if n.get("fitted"):
            if not n.get("fits"):
                problems.append("%s does not fit its box" % what)
            elif not n.get("legible"):
                problems.append("%s fits its box only below its legible size" % what)
        elif n["fontSize"] / scale < MIN_UNBOXED_POINTS:
            # A text sized to its own strip (the keys' legends): the strip is made to fit the screen.
            problems.append("%s is drawn at %.1f points, under %d" % (what, n["fontSize"] / scale, MIN_UNBOXED_POINTS))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--language", required=True)
    parser.add_argument("--size", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    failures = []
    for run in ("plain", "relaxed"):
        work = os.path.join(args.work, run)
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        script = os.path.join(work, "tour.tws")
        with open(script, "w", encoding="utf-8") as f:
            f.write(tour(width, height, run == "relaxed"))
        command = [os.path.abspath(args.binary), "--headless", "--seed", "1", "--size", args.size, "--language",
                   args.language, "--save-dir", os.path.join(work, "save"), "--script", "tour.tws"]
        env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver")
        result = subprocess.run(command, cwd=work, env=env, capture_output=True, text=True, timeout=900)
        if result.returncode != 0:
            failures.append("%s: exit status %d\n%s" % (run, result.returncode, result.stderr[-2000:]))
            continue
        dumps = sorted(name for name in os.listdir(work) if name.endswith(".json"))
        for name in dumps:
            for problem in check(os.path.join(work, name), width, height):
                failures.append("%s %s: %s" % (run, name[:-5], problem))
        print("language_fit: %s %s %s: %d screens measured" % (args.language, args.size, run, len(dumps)))
    for failure in failures:
        print("language_fit: FAIL: %s %s %s" % (args.language, args.size, failure), file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
