#!/usr/bin/env python3
"""Plays a whole level from the home screen to the level-complete dialog with the keyboard
alone, or a game controller alone, through the real binary.

    keys_only_level.py --binary TARNWICK --work DIR [--device keys|pad]

The first run goes from the home screen through the chooser, the mode choice and the tutorial
into the first level with keys (or pad buttons) only, and dumps the level. From that dump this
script works out, for each target in the order the level hits them, the arrow presses that
bring the search cursor onto it, and writes the second script: the same way in, those presses
and a tap at each target, and a dump when the level is over. The second run (same seed, fresh
save, so the same level and targets) must end on the level-complete dialog with the level's
mode stored as finished. Both scripts hold nothing but key (or pad), wait, dump and screenshot
lines, which this script checks before running them.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

# A press moves the cursor this many points; at 1024x768 a point is a pixel (FocusNavigator).
NUDGE = 16
SIZE = (1024, 768)

DEVICES = {
    # the press, the arrows, what shows the focus first
    "keys": {"press": "key Return", "left": "key Left", "right": "key Right", "up": "key Up",
             "down": "key Down", "show": "key Tab"},
    "pad": {"press": "pad a", "left": "pad left", "right": "pad right", "up": "pad up", "down": "pad down",
            "show": "pad a"},
}


def fail(message):
    print("keys_only_level: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def way_in(keys):
    """From the home screen into the first level's play, the tutorial on the way."""
    return [
        "wait 2",
        keys["show"],  # after the loading screen nothing has the focus shown yet
        "screenshot home.png",
        keys["press"],  # play
        "wait 1.5",
        "screenshot chooser.png",
        keys["press"],  # the first level, focused as the one to play
        "wait 1",
        "screenshot mode.png",
        keys["press"],  # pictures, focused first
        "wait 1.5",
        "screenshot tutorial.png",
        keys["press"],  # the tutorial's pages turn on a press (half a second apart)
        "wait 0.6",
        keys["press"],
        "wait 0.6",
        keys["press"],
        "wait 1",
    ]


def check_only_keys(lines, keys):
    prefix = keys["press"].split()[0] + " "
    for line in lines:
        word = line.split()[0]
        if not (line.startswith(prefix) or word in ("wait", "dump", "screenshot", "store", "quit")):
            fail("the script is not keys only: " + line)


def run(binary, work, name, lines, keys):
    check_only_keys(lines, keys)
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    script = os.path.join(folder, name + ".tws")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines + ["quit"]) + "\n")
    result = subprocess.run([binary, "--headless", "--seed", "1", "--size", "%dx%d" % SIZE, "--save-dir",
                             os.path.join(folder, "save"), "--script", script],
                            cwd=folder, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        fail("%s exited with %d: %s" % (name, result.returncode, result.stderr.strip()))
    return folder


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def middle(node):
    r = node["rect"]
    return (r["x"] + r["w"] / 2.0, r["y"] + r["h"] / 2.0)


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail("cannot read %s: %s" % (path, e))


def targets_and_cursor(dump):
    """The targets in the order the level hits them, with their middles, and the cursor's middle."""
    everything = list(nodes(dump))
    cursors = [n for n in everything if n["type"] == "SearchCursor" and n["visible"]]
    if not cursors:
        fail("no search cursor is shown in the level")
    picture = [n for n in everything if n["type"] == "GameMapLayer"]
    tray = [n for n in everything if n["type"] == "GameUILayer"]
    if not picture or not tray:
        fail("the first run did not reach a level")
    listed = {n["name"] for n in nodes(tray[0]) if n["type"] == "MapTileSprite" and n["name"]}
    # The picture's objects in the level's order, targets and decoys alike; the tray lists the targets.
    batch = [n for n in nodes(picture[0]) if n["type"] == "SpriteBatch"]
    if not batch:
        fail("the level has no objects")
    targets = [(c["name"], middle(c)) for c in batch[0]["children"] if c["name"] in listed]
    if not targets:
        fail("the tray lists nothing to find")
    return targets, middle(cursors[0])


def moves(targets, cursor, keys):
    lines = []
    x, y = cursor
    for name, (tx, ty) in targets:
        if ty > SIZE[1] - 128:
            fail("the target %s lies under the tray" % name)
        nx, ny = round((tx - x) / NUDGE), round((ty - y) / NUDGE)
        lines.append("# " + name)
        lines += [keys["right"] if nx > 0 else keys["left"]] * abs(nx)
        lines += [keys["down"] if ny > 0 else keys["up"]] * abs(ny)  # window y runs down
        x, y = x + nx * NUDGE, y + ny * NUDGE
        lines += [keys["press"], "wait 0.1"]
    return [line for line in lines if not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--device", choices=sorted(DEVICES), default="keys")
    args = parser.parse_args()
    keys = DEVICES[args.device]
    args.binary = os.path.abspath(args.binary)
    os.makedirs(args.work, exist_ok=True)

    first = run(args.binary, args.work, "look", way_in(keys) + ["dump level.json"], keys)
    targets, cursor = targets_and_cursor(load(os.path.join(first, "level.json")))

    lines = way_in(keys) + ["screenshot level.png"] + moves(targets, cursor, keys)
    lines += ["wait 3", "screenshot complete.png", "dump complete.json", "store store.json"]
    second = run(args.binary, args.work, "play", lines, keys)

    dump = load(os.path.join(second, "complete.json"))
    if not any(n["type"] == "GameCompleteDialog" and n["visible"] for n in nodes(dump)):
        fail("the level did not end on the level-complete dialog")
    entries = {e["key"]: e["value"] for e in load(os.path.join(second, "store.json")).get("entries", [])}
    finished = [k for k, v in entries.items() if k.endswith("_picture_model") and v is True]
    if len(finished) != 1:
        fail("the store should hold one level won in pictures, not %s" % finished)
    if entries.get("gamedata_isHaveSavedGame") is not False:
        fail("a won level is still stored as a game to resume")
    print("keys_only_level: %s: %d targets found with %d lines" % (args.device, len(targets), len(lines)))


if __name__ == "__main__":
    main()
