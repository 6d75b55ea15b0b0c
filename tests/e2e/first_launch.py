"""The chooser shows the second level open after the first was won, and the best score is stored."""
import json
import os
import sys

work = sys.argv[1]
with open(os.path.join(work, "store.json"), encoding="utf-8") as f:
    entries = {e["key"]: e for e in json.load(f)["entries"]}
best = entries.get("01_saveleveldata_highestscore")
if not best or best["type"] != "int" or int(best["value"]) <= 0:
    sys.exit("no best score stored for level 01: %r" % best)
if int(entries.get("02_saveleveldata_highestscore", {"value": 0})["value"]) != 0:
    sys.exit("level 02 has a best score without being played")


def boxes(node, out):
    if node["type"] == "LevelBoxSprite":
        out.append(node)
    for child in node.get("children", []):
        boxes(child, out)
    return out


def veiled(box):
    stack = list(box.get("children", []))
    while stack:
        n = stack.pop()
        if n["type"] == "ColorLayer":
            return n["visible"]
        stack.extend(n.get("children", []))
    return False


with open(os.path.join(work, "chooser.json"), encoding="utf-8") as f:
    found = {b["name"]: veiled(b) for b in boxes(json.load(f), [])}
if len(found) != 27:
    sys.exit("the chooser shows %d boxes, expected 27" % len(found))
open_levels = sorted(name for name, v in found.items() if not v)
if open_levels != ["level_01", "level_02"]:
    sys.exit("open levels %s, expected level_01 and level_02" % open_levels)
