#!/usr/bin/env python3
"""The web page's split of the asset pack (web/level_packs.py).

A small pack shows where each file goes: the home screen's files to the core, a level folder's
own files (its subfolders too) to its pack, each language's pictures to its own (the first
language's from the asset root, the others' from lang/TAG), the page's texts beside the site,
everything else (a level's thumbnail, a folder the catalogue does not name) to the interface
pack, each file exactly once and whole at its offset. Then the generated pack is split and the
game, headless, reaches its home screen on the core and one language's pack alone (in English
and in German) and says nothing of a missing file: the page brings nothing else before the home
screen.

    level_packs_test.py --split LEVEL_PACKS_PY --binary TARNWICK --assets DIR --work DIR
"""
import argparse
import json
import os
import shutil
import subprocess
import sys


def fail(message):
    print("level_packs_test: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def split(tool, assets, out):
    shutil.rmtree(out, ignore_errors=True)
    core, site = os.path.join(out, "core"), os.path.join(out, "site")
    run = subprocess.run([sys.executable, tool, assets, core, site], capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"level_packs.py failed on {assets}: {run.stderr}")
    with open(os.path.join(site, "levels", "index.json"), encoding="utf-8") as f:
        return core, site, json.load(f)


def files_under(root):
    return {os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/") for d, _, names in os.walk(root) for n in names}


def pack_files(site, entry, root):
    """The files an index entry places, by path from the asset root, with their bytes."""
    with open(os.path.join(site, "levels", entry["file"]), "rb") as f:
        body = f.read()
    if len(body) != entry["size"]:
        fail(f"{entry['file']} holds {len(body)} bytes, its entry says {entry['size']}")
    return {root + f["name"]: body[f["offset"]:f["offset"] + f["size"]] for f in entry["files"]}


def check_small_pack(tool, work):
    assets = os.path.join(work, "small")
    shutil.rmtree(assets, ignore_errors=True)
    files = {
        "Description.csv": "resid,thumbnail,background,folderid\n01,thumb.png,bg.jpg,level01\n",
        "strings/strings.csv": "id,text\n",
        "sounds/tap_button.mp3": "sound",
        "ui-1024X768/load-home.plist": "home sheet",
        "ui-1024X768/in-game.plist": "play sheet",
        "ui-1024X768/tmx/home.tmx": "layout",
        "ui-1024X768/maps/level01/DisplayName.csv": "names",
        "ui-1024X768/maps/level01/thumb.png": "thumbnail",
        "ui-1024X768/maps/level01/bg.jpg": "background",
        "ui-1024X768/maps/level01/01.tmx": "level map",
        "ui-1024X768/maps/level01/ru/01_word.plist": "words in another language",
        "ui-1024X768/maps/unlisted/picture.png": "not a level",
        "languages.csv": "tag,name\nen,English\nde,Deutsch\n",
        "strings/page.json": "{}",
        "ui-1024X768/captions.plist": "English captions",
        "ui-1024X768/tutorial/tutorial_1_text.png": "English tutorial captions",
        "lang/de/ui-1024X768/captions.plist": "German captions",
    }
    for name, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(assets, name)), exist_ok=True)
        with open(os.path.join(assets, name), "w", encoding="utf-8") as f:
            f.write(text)
    core, site, index = split(tool, assets, os.path.join(work, "small-split"))

    placed = {"core": files_under(core)}
    placed["interface"] = pack_files(site, index["interface"], "")
    levels = index["levels"]
    if sorted(levels) != ["level01"] or levels["level01"]["path"] != "/assets/ui-1024X768/maps/level01":
        fail(f"the level packs are {json.dumps({k: v['path'] for k, v in levels.items()})}")
    placed["level01"] = pack_files(site, levels["level01"], "ui-1024X768/maps/level01/")
    languages = index["languages"]
    if {k: v["path"] for k, v in languages.items()} != {"en": "/assets", "de": "/assets/lang/de"}:
        fail(f"the language packs are {json.dumps({k: v['path'] for k, v in languages.items()})}")
    placed["en"] = pack_files(site, languages["en"], "")
    placed["de"] = pack_files(site, languages["de"], "lang/de/")
    if not os.path.exists(os.path.join(site, "languages.json")):
        fail("the page's texts are not beside the site")
    expected = {
        "core": {"Description.csv", "languages.csv", "strings/strings.csv", "ui-1024X768/load-home.plist",
                 "ui-1024X768/tmx/home.tmx", "ui-1024X768/maps/level01/DisplayName.csv"},
        "interface": {"sounds/tap_button.mp3", "ui-1024X768/in-game.plist", "ui-1024X768/maps/level01/thumb.png",
                      "ui-1024X768/maps/unlisted/picture.png"},
        "level01": {"ui-1024X768/maps/level01/01.tmx", "ui-1024X768/maps/level01/bg.jpg",
                    "ui-1024X768/maps/level01/ru/01_word.plist"},
        "en": {"ui-1024X768/captions.plist", "ui-1024X768/tutorial/tutorial_1_text.png"},
        "de": {"lang/de/ui-1024X768/captions.plist"},
    }
    for where, names in expected.items():
        if set(placed[where]) != names:
            fail(f"{where} holds {sorted(placed[where])}, not {sorted(names)}")
    for where in ("interface", "level01", "en", "de"):
        for name, body in placed[where].items():
            if body.decode("utf-8") != files[name]:
                fail(f"{name} in the {where} pack reads {body!r}")
    for name in placed["core"]:
        with open(os.path.join(core, name), encoding="utf-8") as f:
            if f.read() != files[name]:
                fail(f"{name} in the core differs from the pack's")


def check_home_on_core(tool, binary, assets, work, language):
    split_dir = os.path.join(work, "split-" + language)
    core, site, index = split(tool, assets, split_dir)
    # The page writes the language's pack where its entry says before the game starts.
    entry = index["languages"][language]
    root = entry["path"][len("/assets"):].lstrip("/")
    for name, body in pack_files(site, entry, "").items():
        target = os.path.join(core, root, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(body)
    run_dir = os.path.join(work, "home-" + language)
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    with open(os.path.join(run_dir, "home.tws"), "w", encoding="utf-8") as f:
        f.write("wait 3\ndump home.json\nquit\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([binary, "--headless", "--seed", "1", "--assets", core, "--language", language, "--save-dir",
                          os.path.join(run_dir, "save"), "--script", os.path.join(run_dir, "home.tws")],
                         capture_output=True, text=True, env=env, cwd=run_dir, timeout=120)
    if run.returncode != 0:
        fail(f"the game on the home screen's files alone exited with {run.returncode}: {run.stderr}")
    if run.stderr.strip():
        fail(f"the game on the home screen's files alone said:\n{run.stderr}")
    with open(os.path.join(run_dir, "home.json"), encoding="utf-8") as f:
        tree = json.load(f)

    def nodes(node):
        yield node
        for child in node.get("children", []):
            yield from nodes(child)

    if not any(n.get("type") == "HomeScene" for n in nodes(tree)):
        fail("the game on the home screen's files alone did not reach the home screen")
    plays = [n for n in nodes(tree) if n.get("frame") == "ui01_btn_play.png" and n.get("visible") and n.get("texture")]
    if not plays:
        fail("the home screen on its files alone shows no play button")
    own = "lang/%s/" % language
    if language != index_first(assets) and not plays[0]["texture"].startswith(own):
        fail(f"the play button in {language} is drawn from {plays[0]['texture']}")


def index_first(assets):
    with open(os.path.join(assets, "languages.csv"), encoding="utf-8") as f:
        return f.read().splitlines()[1].split(",")[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--split", required=True)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    check_small_pack(args.split, args.work)
    for language in ("en", "de"):
        check_home_on_core(args.split, args.binary, args.assets, args.work, language)
    print("level_packs_test: ok")


if __name__ == "__main__":
    main()
