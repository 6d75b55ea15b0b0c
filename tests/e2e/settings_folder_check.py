#!/usr/bin/env python3
"""The desktop's settings folder and the end of its options, through the real binary.

    settings_folder_check.py --binary TARNWICK --assets PACK --work DIR

With XDG_DATA_HOME and XDG_CONFIG_HOME inside DIR and no --save-dir: a settings.ini left in the
save folder (its older home) is moved to $XDG_CONFIG_HOME/tarnwick byte for byte and is the one
read (its fullscreen=1 makes the headless canvas the pretend screen's 1920x1080); an older file
appearing there later is left alone and the moved one kept. A --save-dir keeps its own
settings.ini. "--" ends the options: a run with it at the end plays, an argument after it is
refused with status 2.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys

OLD = "# mine\nfullscreen=1\nemail_recipient=me@example.org\n"
SCRIPT = "wait 0.5\nscreenshot shot.png\nquit\n"


def fail(message):
    print("settings folder: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def shot_size(run):
    with open(os.path.join(run, "shot.png"), "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def play(args, env, run, extra, status=0):
    os.makedirs(run, exist_ok=True)
    write(os.path.join(run, "look.tws"), SCRIPT)
    command = [args.binary, "--headless", "--verbose", "--seed", "1", "--assets", args.assets] + extra
    result = subprocess.run(command, cwd=run, env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != status:
        fail("%s exited %d, not %d:\n%s" % (" ".join(command), result.returncode, status, result.stderr[-3000:]))
    return result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver",
               XDG_DATA_HOME=os.path.join(work, "data"), XDG_CONFIG_HOME=os.path.join(work, "config"))
    old = os.path.join(work, "data", "tarnwick", "settings.ini")
    new = os.path.join(work, "config", "tarnwick", "settings.ini")

    write(old, OLD)
    log = play(args, env, os.path.join(work, "first"), ["--script", "look.tws"])
    if os.path.exists(old) or not os.path.isfile(new) or read(new) != OLD:
        fail("the old settings.ini was not moved byte for byte to %s; the log:\n%s" % (new, log[-3000:]))
    if "moved" not in log:
        fail("the log does not say the settings were moved:\n%s" % log[-3000:])
    if shot_size(os.path.join(work, "first")) != (1920, 1080):
        fail("the moved settings' fullscreen=1 was not read (the canvas is %dx%d)" %
             shot_size(os.path.join(work, "first")))

    write(old, "fullscreen=0\n")
    play(args, env, os.path.join(work, "second"), ["--frames", "2"])
    if read(new) != OLD or read(old) != "fullscreen=0\n":
        fail("with settings in both folders, one of them was changed")

    save = os.path.join(work, "own-save")
    write(os.path.join(save, "settings.ini"), "fullscreen=0\n")
    play(args, env, os.path.join(work, "third"), ["--save-dir", save, "--script", "look.tws"])
    if read(os.path.join(save, "settings.ini")) != "fullscreen=0\n" or read(new) != OLD:
        fail("a --save-dir's own settings.ini was moved or the player's was changed")
    if shot_size(os.path.join(work, "third")) != (1024, 768):
        fail("a --save-dir run did not read its own settings.ini")

    play(args, env, os.path.join(work, "dashes"), ["--frames", "2", "--"])
    refused = play(args, env, os.path.join(work, "dashes"), ["--frames", "2", "--", "extra"], status=2)
    if "unexpected argument 'extra'" not in refused:
        fail("an argument after -- is not named: %s" % refused)
    shutil.rmtree(work, ignore_errors=True)
    print("settings folder: ok")


if __name__ == "__main__":
    main()
