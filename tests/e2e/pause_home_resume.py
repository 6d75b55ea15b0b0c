"""The resumed level lists the targets that were left, shows the seconds that were left and
keeps the score."""
import json
import os
import sys

work = sys.argv[1]


def load(name):
    with open(os.path.join(work, name), encoding="utf-8") as f:
        return json.load(f)


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def tray(dump):
    """Target names of the tray's pictures and the clock text."""
    ui = next(n for n in walk(dump) if n["type"] == "GameUILayer")
    names = sorted(n["name"] for n in walk(ui) if n["type"] in ("MapTileSprite", "MapTile") and n["name"]
                   and n["frame"] != "ui04_frame.png")
    clock = [n["text"] for n in walk(ui) if n["type"] == "Label" and ":" in n["text"]]
    return names, clock


before_names, before_clock = tray(load("paused.json"))
after_names, after_clock = tray(load("resumed_paused.json"))
if len(before_names) != 14:
    sys.exit("%d targets left after two finds, expected 14: %s" % (len(before_names), before_names))
if "light-bulb" in before_names or "ball-of-yarn" in before_names:
    sys.exit("a found target is still listed: %s" % before_names)
if before_names != after_names:
    sys.exit("targets before %s and after resuming %s differ" % (before_names, after_names))
if not before_clock or before_clock != after_clock:
    sys.exit("clock before %s and after resuming %s differ" % (before_clock, after_clock))

left = {e["key"]: e for e in load("left.json")["entries"]}
resumed = {e["key"]: e for e in load("resumed_store.json")["entries"]}
for key in ("saveresumeinfodata_score", "saveresumeinfodata_length", "level_time"):
    if key not in left:
        sys.exit("the store lacks %s after leaving the level" % key)
    if left[key]["value"] != resumed.get(key, {}).get("value"):
        sys.exit("%s: %r when left, %r after resuming" % (key, left[key]["value"], resumed.get(key)))
if int(left["saveresumeinfodata_score"]["value"]) <= 0:
    sys.exit("two finds scored nothing")
if int(left["saveresumeinfodata_length"]["value"]) != 14:
    sys.exit("resume record holds %s targets, expected 14" % left["saveresumeinfodata_length"]["value"])
