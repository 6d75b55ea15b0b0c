#!/usr/bin/env python3
"""A first-glance test of a level, as a player who has never seen it would take it.

`capture` plays the game headless up to the level's first moment of play and writes what a
fresh tester may look at: the tray strips (the tray only, cut below its top edge, one strip per
tray page) and the start view, plus, for a searching tester, the whole scene in zoomed tiles.
What the tester must not see (where each target lies) goes into `answers.json` beside them.

`score` reads the tester's marks (JSON: a list of {"target": N, "x": fx, "y": fy} with N the
target's number in the tray strips, 1..16, and fx, fy fractions of the start view's width and
height, or {"tile": "T", ...} with fractions of a tile) and prints how many targets it found,
how many marks missed, and which targets it named more than once.

Needs Pillow (Debian's python3-pil; `scripts/deps.sh review` installs it).

    tools/blindtest/blind_test.py capture --binary build/desktop/tarnwick --assets build/assets \
        --level 10 --seed 7 --out /tmp/blind/10
    tools/blindtest/blind_test.py score --out /tmp/blind/10 --marks marks.json
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys

try:
    from PIL import Image, ImageDraw
except ImportError:  # pragma: no cover - told to the user instead
    sys.exit("blind_test: needs Pillow (apt-get install python3-pil, or scripts/deps.sh review)")

MODES = {"picture": "ui02_picture.png", "silhouette": "ui02_silhouette.png", "word": "ui02_word.png"}


def run_game(args, save_dir, work, script_text):
    script = os.path.join(work, "run.tws")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    cmd = [os.path.abspath(args.binary), "--headless", "--seed", str(args.seed), "--size", args.size, "--assets", os.path.abspath(args.assets),
           "--save-dir", save_dir, "--script", "run.tws"]
    done = subprocess.run(cmd, cwd=work, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit("blind_test: the game failed (%d):\n%s%s" % (done.returncode, done.stdout, done.stderr))


def walk(node, visit):
    visit(node)
    for child in node.get("children", []):
        walk(child, visit)


def find_all(dump, test):
    found = []
    walk(dump, lambda n: found.append(n) if test(n) else None)
    return found


def open_every_level(save_dir):
    """Marks every level playable and the tutorial seen, as a player deep in the game has it."""
    db = sqlite3.connect(os.path.join(save_dir, "tarnwick.sqlite"))
    with db:
        for resid in range(1, 100):
            db.execute("INSERT OR REPLACE INTO entries(key, type, value) VALUES (?, 'bool', 1)",
                       ("%02d_saveleveldata_enabled" % resid,))
        db.execute("INSERT OR REPLACE INTO entries(key, type, value) VALUES ('savedata_isAlradyShowTutorial', 'bool', 1)")
    db.close()


def capture(args):
    out = os.path.abspath(args.out)
    work = os.path.join(out, "work")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(work)
    save_dir = os.path.join(work, "saves")
    width, height = (int(v) for v in args.size.split("x"))
    level = "level_%02d" % int(args.level)

    # A first start writes the store; then every level is opened, and the chooser is dumped to
    # see on which page the level's box lies.
    run_game(args, save_dir, work, "wait 3\nquit\n")
    open_every_level(save_dir)
    run_game(args, save_dir, work, "wait 3\ntapnode frame:ui01_btn_play.png\nwait 1.5\ndump chooser.json\nquit\n")
    with open(os.path.join(work, "chooser.json"), encoding="utf-8") as f:
        boxes = find_all(json.load(f), lambda n: n.get("name") == level)
    if not boxes:
        sys.exit("blind_test: the chooser has no box named %s" % level)
    page = int(boxes[0]["rect"]["x"] // width)

    # The chooser's boxes come in one after another; the last is tappable after about 3 s.
    lines = ["wait 3", "tapnode frame:ui01_btn_play.png", "wait 3.5"]
    for _ in range(page):
        lines += ["drag %d %d %d %d 0.3" % (width * 0.8, height / 2, width * 0.2, height / 2), "wait 1.5"]
    lines += ["tapnode name:%s" % level, "wait 1.5", "tapnode frame:%s" % MODES[args.mode], "wait 2.5",
              "screenshot start.png", "dump start.json"]
    for strip in range(1, 4):
        lines += ["screenshot tray_%d_full.png" % strip, "tapnode frame:ui04_next.png", "wait 1"]
    lines += ["screenshot tray_4_full.png", "quit"]
    run_game(args, save_dir, work, "\n".join(lines) + "\n")

    with open(os.path.join(work, "start.json"), encoding="utf-8") as f:
        dump = json.load(f)
    bars = find_all(dump, lambda n: n.get("frame") == "ui04_bar.png")
    tray_top = int(bars[0]["rect"]["y"]) if bars else int(height * 0.78)
    tray_ids = []
    for n in find_all(dump, lambda n: n.get("type") == "MapTileSprite" and n.get("frame") == "ui04_frame.png"):
        tray_ids.append(n["name"])
    scene = {n["name"]: n["rect"] for n in find_all(
        dump, lambda n: n.get("type") == "MapTileSprite" and str(n.get("frame", "")).endswith("_w.png"))}

    shutil.copy(os.path.join(work, "start.png"), os.path.join(out, "start_view.png"))
    for strip in range(1, 5):
        image = Image.open(os.path.join(work, "tray_%d_full.png" % strip))
        image.crop((0, tray_top, width, height)).save(os.path.join(out, "tray_strip_%d.png" % strip))

    # The whole scene as played, in six overlapping tiles at twice the start view's scale, for
    # a tester who searches as long as it likes (the zoom adds no detail beyond the pictures').
    tiles = {}
    preview = args.preview
    if preview and os.path.exists(preview):
        scene_image = Image.open(preview).convert("RGB")
        sw, sh = scene_image.size
        # Tiles overlap by a fifth each way, so that nothing lies only on a seam.
        tile_w, tile_h = int(sw * 0.45), int(sh * 0.6)
        for row in range(2):
            for col in range(3):
                x0 = int(col * (sw - tile_w) / 2)
                y0 = int(row * (sh - tile_h))
                name = "tile_%d%d" % (row + 1, col + 1)
                scene_image.crop((x0, y0, x0 + tile_w, y0 + tile_h)).resize(
                    (tile_w * 3, tile_h * 3), Image.LANCZOS).save(os.path.join(out, name + ".png"))
                tiles[name] = {"x": x0, "y": y0, "w": tile_w, "h": tile_h, "sceneW": sw, "sceneH": sh}

    # Where each target lies, on the start view (pixels) and in the scene picture (its pixels).
    map_layers = find_all(dump, lambda n: n.get("type") == "GameMapLayer")
    map_rect = map_layers[0]["rect"] if map_layers else {"x": 0, "y": 0, "w": width, "h": height}
    answers = {"level": args.level, "mode": args.mode, "seed": args.seed, "size": [width, height],
               "trayTop": tray_top, "map": map_rect, "targets": [], "tiles": tiles}
    for number, ident in enumerate(tray_ids, start=1):
        answers["targets"].append({"number": number, "id": ident, "rect": scene.get(ident)})
    with open(os.path.join(out, "answers.json"), "w", encoding="utf-8") as f:
        json.dump(answers, f, indent=1)
    print("blind_test: %s in %s mode, %d targets; tester files in %s (answers.json is not for the tester)" %
          (level, args.mode, len(tray_ids), out))


def inside(rect, x, y, slack):
    return rect and rect["x"] - slack <= x <= rect["x"] + rect["w"] + slack and \
        rect["y"] - slack <= y <= rect["y"] + rect["h"] + slack


def score(args):
    with open(os.path.join(args.out, "answers.json"), encoding="utf-8") as f:
        answers = json.load(f)
    with open(args.marks, encoding="utf-8") as f:
        marks = json.load(f)
    width, height = answers["size"]
    map_rect = answers["map"]
    found, wrong, named = set(), [], {}
    for mark in marks:
        number = int(mark["target"])
        named[number] = named.get(number, 0) + 1
        target = next((t for t in answers["targets"] if t["number"] == number), None)
        if "tile" in mark:
            tile = answers["tiles"][mark["tile"]]
            sx = tile["x"] + float(mark["x"]) * tile["w"]
            sy = tile["y"] + float(mark["y"]) * tile["h"]
            # Scene pixels to start-view pixels through the map layer's rectangle.
            x = map_rect["x"] + sx / tile["sceneW"] * map_rect["w"]
            y = map_rect["y"] + sy / tile["sceneH"] * map_rect["h"]
        else:
            x, y = float(mark["x"]) * width, float(mark["y"]) * height
        if target and inside(target["rect"], x, y, 0.01 * width):
            found.add(number)
        else:
            wrong.append(number)
    print(json.dumps({"level": answers["level"], "found": len(found), "of": len(answers["targets"]),
                      "wrongMarks": len(wrong), "wrong": sorted(wrong),
                      "namedTwice": sorted(n for n, c in named.items() if c > 1),
                      "missed": [t["id"] for t in answers["targets"] if t["number"] not in found]}))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("capture")
    c.add_argument("--binary", required=True)
    c.add_argument("--assets", required=True)
    c.add_argument("--level", required=True)
    c.add_argument("--mode", default="picture", choices=sorted(MODES))
    c.add_argument("--seed", type=int, default=1)
    c.add_argument("--size", default="1920x1080")
    c.add_argument("--preview", help="the level's scene as played (assetgen --preview), for the zoomed tiles")
    c.add_argument("--out", required=True)
    s = sub.add_parser("score")
    s.add_argument("--out", required=True)
    s.add_argument("--marks", required=True)
    args = parser.parse_args()
    capture(args) if args.command == "capture" else score(args)


if __name__ == "__main__":
    main()
