#!/usr/bin/env python3
"""A save the game cannot write is played from without saving, and never moved aside.

One level is won with the automatic player, so that the store holds progress; the store file is
then made read-only (mode 0444 in a folder of mode 0555, owned by whoever runs the test) and the
game runs again. Root may write any file whatever its mode, so as root the second run is started
as the user nobody, for whom the file really is unwritable; a test that cannot set that up says
so and is skipped. The second run must boot to the home screen, show the not-saving notice, say
once on its error output that the store cannot be written, and leave the file as it was.

    readonly_save_check.py --binary TARNWICK --work DIR
"""
import argparse
import json
import os
import shutil
import stat
import subprocess
import sys

NOBODY = 65534
NOTICE = "Your progress is not being saved"


def fail(message):
    print("e2e: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def skip(message):
    print("e2e: SKIP: " + message)
    sys.exit(77)


def labels(node, out):
    if node.get("text"):
        out.append(node)
    for child in node.get("children", []):
        labels(child, out)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = os.path.abspath(args.work)
    binary = os.path.abspath(args.binary)
    if os.path.isdir(work):
        for root, dirs, _ in os.walk(work):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(work)
    save, out = os.path.join(work, "save"), os.path.join(work, "out")
    os.makedirs(save)
    os.makedirs(out)
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver")
    first = subprocess.run([binary, "--headless", "--seed", "1", "--save-dir", save, "--autoplay", "1"],
                           cwd=work, env=env, capture_output=True, text=True, timeout=300)
    if first.returncode != 0:
        fail("the first run (one level) exited %d:\n%s" % (first.returncode, first.stderr))
    store = os.path.join(save, "tarnwick.sqlite")
    with open(store, "rb") as f:
        before = f.read()

    script = os.path.join(work, "home.tws")
    with open(script, "w") as f:
        f.write("wait 3\nscreenshot %s/home.png\ndump %s/home.json\nquit\n" % (out, out))
    os.chmod(store, 0o444)
    os.chmod(save, 0o555)
    os.chmod(out, 0o777)
    os.chmod(work, 0o755)
    as_nobody = os.geteuid() == 0
    if as_nobody:
        # nobody must reach the binary, its asset pack and the script.
        probe = subprocess.run([binary, "--version"], user=NOBODY, group=NOBODY, capture_output=True)
        if probe.returncode != 0:
            skip("the user nobody cannot run %s (a folder on its way is closed to others)" % binary)
        if subprocess.run(["sh", "-c", "test -w '%s'" % store], user=NOBODY, group=NOBODY).returncode == 0:
            skip("the store is still writable for nobody")
    elif os.access(store, os.W_OK):
        skip("the store is still writable for this user")

    second = subprocess.run([binary, "--headless", "--seed", "1", "--save-dir", save, "--script", script],
                            cwd=work, env=env, capture_output=True, text=True, timeout=300,
                            **({"user": NOBODY, "group": NOBODY} if as_nobody else {}))
    os.chmod(save, 0o755)
    if second.returncode != 0:
        fail("the read-only run exited %d:\n%s" % (second.returncode, second.stderr))
    said = second.stderr.count("cannot be written")
    if said != 1:
        fail("the read-only run said %d times that the store cannot be written:\n%s" % (said, second.stderr))
    with open(store, "rb") as f:
        if f.read() != before:
            fail("the read-only store file was changed")
    left = sorted(os.listdir(save))
    if left != ["tarnwick.sqlite"]:
        fail("the save folder holds %s" % left)
    with open(os.path.join(out, "home.json"), encoding="utf-8") as f:
        shown = [n for n in labels(json.load(f), []) if NOTICE in n["text"] and n.get("visible")]
    if not shown:
        fail("the home screen shows no visible notice that progress is not being saved")
    rect = shown[0]["rect"]
    if rect["y"] + rect["h"] > 768 or rect["y"] < 700:
        fail("the notice is not at the foot of the 1024x768 window: %s" % shown[0]["rect"])
    print("e2e: OK: the read-only save was read, not moved, and the home screen says it is not saved")


if __name__ == "__main__":
    main()
