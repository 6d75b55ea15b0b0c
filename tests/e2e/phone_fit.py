#!/usr/bin/env python3
"""Measures what phone_fit.tws dumped on a 844 x 390 phone (2532 x 1170 pixels, 3 a CSS pixel):
every visible button's shorter side is at least 44 CSS pixels, and the tutorial's texts are
drawn at least 16 CSS pixels high. Prints the smallest of each screen.

    phone_fit.py WORK_DIR
"""
import json
import os
import sys

PIXELS_PER_CSS = 3.0
MIN_BUTTON_CSS = 44.0
MIN_TUTORIAL_TEXT_CSS = 16.0
BUTTONS = ("OrmMenuItemSprite", "PictureButton")
SCREENS = ["home", "settings", "chooser", "modes", "play", "pause", "pause_settings", "restart", "complete", "over"]
TUTORIAL = ["tutorial_1", "tutorial_2", "tutorial_3"]


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def load(work, name):
    with open(os.path.join(work, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def main():
    work = sys.argv[1]
    failures = []
    for screen in SCREENS:
        buttons = [n for n in nodes(load(work, screen)) if n["type"] in BUTTONS and n["visible"]]
        if not buttons:
            failures.append("%s: no button to measure" % screen)
            continue
        sides = [(min(b["rect"]["w"], b["rect"]["h"]) / PIXELS_PER_CSS, b["frame"] or b["name"]) for b in buttons]
        smallest = min(sides)
        print("phone_fit: %-15s %2d buttons, the smallest %.1f CSS px (%s)" % (screen, len(buttons), smallest[0],
                                                                              smallest[1]))
        for side, name in sides:
            if side < MIN_BUTTON_CSS:
                failures.append("%s: %s is %.1f CSS px in its shorter side, under %d" % (screen, name, side,
                                                                                         MIN_BUTTON_CSS))
    for page in TUTORIAL:
        texts = [n for n in nodes(load(work, page)) if n["type"] == "Label" and n["visible"] and n["text"] and
                 n["name"].startswith("tutorial_")]
        if not texts:
            failures.append("%s: no explanation on the page" % page)
            continue
        smallest = min(t["fontSize"] / PIXELS_PER_CSS for t in texts)
        print("phone_fit: %-15s %d texts, the smallest at %.1f CSS px" % (page, len(texts), smallest))
        if smallest < MIN_TUTORIAL_TEXT_CSS:
            failures.append("%s: a text is drawn at %.1f CSS px, under %d" % (page, smallest, MIN_TUTORIAL_TEXT_CSS))
    for failure in failures:
        print("phone_fit: FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
