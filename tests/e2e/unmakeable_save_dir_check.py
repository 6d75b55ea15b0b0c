#!/usr/bin/env python3
"""A save folder that cannot be made stops nothing: the game plays in memory and says so.

XDG_DATA_HOME points below a regular file, where no folder can be made (not even by root); the
game runs headless without --save-dir, boots to the home screen and starts a level. It must exit
0, show the not-saving notice at the foot of the home screen, say on its error output which
folder it could not make, reach the play scene, and leave the file as it was. A second case puts
XDG_DATA_HOME in a folder of mode 0500; root writes there whatever the mode, so as root that case
is skipped with a message.

    unmakeable_save_dir_check.py --binary TARNWICK --assets DIR --work DIR
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

NOTICE = "Your progress is not being saved"
SCRIPT = """wait 3
dump home.json
tapnode frame:ui01_btn_play.png
wait 1.5
tapnode name:level_01
wait 1.5
tapnode frame:ui02_picture.png
wait 3
dump play.json
quit
"""


def fail(message):
    print("e2e: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def nodes(node, out):
    out.append(node)
    for child in node.get("children", []):
        nodes(child, out)
    return out


def play(binary, assets, run, data_home, case):
    """Runs the game with XDG_DATA_HOME=data_home from the folder `run`; fails the test naming
    the case when it does not play in memory with the notice."""
    os.makedirs(run)
    with open(os.path.join(run, "look.tws"), "w") as f:
        f.write(SCRIPT)
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver",
               XDG_DATA_HOME=data_home, XDG_CONFIG_HOME=os.path.join(run, "config"))
    result = subprocess.run([binary, "--headless", "--seed", "1", "--assets", assets, "--script", "look.tws"],
                            cwd=run, env=env, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        fail("%s: the game exited %d:\n%s" % (case, result.returncode, result.stderr[-3000:]))
    folder = os.path.join(data_home, "tarnwick")
    if "cannot create the save directory \"%s\"" % folder not in result.stderr:
        fail("%s: the error output does not name the folder %s:\n%s" % (case, folder, result.stderr[-3000:]))
    with open(os.path.join(run, "home.json"), encoding="utf-8") as f:
        shown = [n for n in nodes(json.load(f), []) if NOTICE in (n.get("text") or "") and n.get("visible")]
    if not shown:
        fail("%s: the home screen shows no visible notice that progress is not being saved" % case)
    rect = shown[0]["rect"]
    if rect["y"] + rect["h"] > 768 or rect["y"] < 700:
        fail("%s: the notice is not at the foot of the 1024x768 window: %s" % (case, rect))
    with open(os.path.join(run, "play.json"), encoding="utf-8") as f:
        if not any(n.get("type") == "GameScene" for n in nodes(json.load(f), [])):
            fail("%s: the level did not start" % case)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = os.path.abspath(args.work)
    binary = os.path.abspath(args.binary)
    assets = os.path.abspath(args.assets)
    if os.path.isdir(work):
        for root, dirs, _ in os.walk(work):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(work)
    os.makedirs(work)

    blocker = os.path.join(work, "a-file")
    with open(blocker, "w") as f:
        f.write("not a folder\n")
    play(binary, assets, os.path.join(work, "under-a-file"), os.path.join(blocker, "share"), "below a file")
    with open(blocker) as f:
        if f.read() != "not a folder\n":
            fail("below a file: the file in the way was changed")

    if os.geteuid() == 0:
        print("e2e: SKIP (read-only folder): running as root, whom a folder's mode does not stop")
    else:
        closed = os.path.join(work, "closed")
        os.makedirs(closed)
        os.chmod(closed, 0o500)
        try:
            play(binary, assets, os.path.join(work, "in-a-closed-folder"), os.path.join(closed, "share"),
                 "in a read-only folder")
        finally:
            os.chmod(closed, 0o755)
        if os.listdir(closed):
            fail("in a read-only folder: the folder now holds %s" % os.listdir(closed))
    print("e2e: OK: with a save folder that cannot be made the game plays in memory and says so")


if __name__ == "__main__":
    main()
