#!/usr/bin/env python3
"""A save the game cannot write is played from without saving, and never moved aside.

One level is won with the automatic player, so that the store holds progress; the store file is
then made read-only (mode 0444 in a folder of mode 0555, owned by whoever runs the test) and the
game runs again. Root may write any file whatever its mode, so as root the second run is started
as the user nobody, for whom the file really is unwritable. When nobody cannot reach the binary,
its asset pack or DIR (a clone in a folder closed to others, such as /root), the binary, the pack
and the run's files are copied to a fresh folder under the system's temporary directory that
nobody can enter; a test that cannot set that up either says so and is skipped. The second run
must boot to the home screen, show the not-saving notice, say once on its error output that the
store cannot be written, and leave the file as it was.

    readonly_save_check.py --binary TARNWICK --assets DIR --work DIR
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

NOBODY = 65534
NOTICE = "Your progress is not being saved"


def fail(message):
    print("e2e: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def skip(message):
    print("e2e: SKIP: " + message)
    sys.exit(77)


def as_nobody(command, **kwargs):
    """The finished run of `command` as nobody, or None when nobody cannot even start it (the
    program or the working folder lies behind a folder closed to others)."""
    try:
        return subprocess.run(command, user=NOBODY, group=NOBODY, **kwargs)
    except PermissionError:
        return None


def nobody_can_play(binary, assets, work):
    # Python enters the working folder before it changes user, so each place is tested as nobody.
    reach = as_nobody(["sh", "-c", 'test -x "$1" && test -r "$2" && test -x "$2" && test -x "$3"',
                       "sh", binary, assets, work], cwd="/")
    if reach is None or reach.returncode != 0:
        return False
    probe = as_nobody([binary, "--version"], cwd="/", capture_output=True)
    return probe is not None and probe.returncode == 0


def stage_for_nobody(binary, assets, env):
    """Copies the binary, its asset pack and a sanitiser's suppressions file into a new folder
    nobody can enter; returns the folder and the binary, pack and environment to use there."""
    stage = tempfile.mkdtemp(prefix="tarnwick-readonly-save-")
    os.chmod(stage, 0o755)
    staged_binary = os.path.join(stage, os.path.basename(binary))
    shutil.copy2(binary, staged_binary)
    staged_assets = os.path.join(stage, "assets")
    shutil.copytree(assets, staged_assets)
    env = dict(env)
    for name in ("LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        options = env.get(name, "").split(":")
        for i, option in enumerate(options):
            if option.startswith("suppressions="):
                copied = os.path.join(stage, name.lower() + ".supp")
                shutil.copy2(option.split("=", 1)[1], copied)
                options[i] = "suppressions=" + copied
        if name in env:
            env[name] = ":".join(options)
    for root, dirs, files in os.walk(stage):
        for d in dirs:
            os.chmod(os.path.join(root, d), 0o755)
        for f in files:
            os.chmod(os.path.join(root, f), 0o755 if os.path.join(root, f) == staged_binary else 0o644)
    return stage, staged_binary, staged_assets, env


def clear(work):
    if os.path.isdir(work):
        for root, dirs, _ in os.walk(work):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(work)


def labels(node, out):
    if node.get("text"):
        out.append(node)
    for child in node.get("children", []):
        labels(child, out)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = os.path.abspath(args.work)
    binary = os.path.abspath(args.binary)
    assets = os.path.abspath(args.assets)
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver")
    clear(work)
    os.makedirs(work)
    os.chmod(work, 0o755)
    run_as_nobody = os.geteuid() == 0
    stage = None
    if run_as_nobody and not nobody_can_play(binary, assets, work):
        stage, binary, assets, env = stage_for_nobody(binary, assets, env)
        work = os.path.join(stage, "work")
        os.makedirs(work, 0o755)
    try:
        if stage and not nobody_can_play(binary, assets, work):
            skip("the user nobody cannot run %s, even from a copy in %s" % (args.binary, stage))
        check_readonly_save(binary, assets, work, env, run_as_nobody)
    finally:
        if stage:
            clear(stage)


def check_readonly_save(binary, assets, work, env, run_as_nobody):
    save, out = os.path.join(work, "save"), os.path.join(work, "out")
    os.makedirs(save)
    os.makedirs(out)
    game = [binary, "--headless", "--seed", "1", "--assets", assets, "--save-dir", save]
    first = subprocess.run(game + ["--autoplay", "1"], cwd=work, env=env, capture_output=True, text=True, timeout=300)
    if first.returncode != 0:
        fail("the first run (one level) exited %d:\n%s" % (first.returncode, first.stderr))
    store = os.path.join(save, "tarnwick.sqlite")
    with open(store, "rb") as f:
        before = f.read()

    # The script's files are named relative to the folder it runs in.
    script = os.path.join(work, "home.tws")
    with open(script, "w") as f:
        f.write("wait 3\nscreenshot out/home.png\ndump out/home.json\nquit\n")
    os.chmod(script, 0o644)
    os.chmod(store, 0o444)
    os.chmod(save, 0o555)
    os.chmod(out, 0o777)
    if run_as_nobody:
        writable = as_nobody(["sh", "-c", 'test -w "$1"', "sh", store], cwd=work)
        if writable is None or writable.returncode == 0:
            skip("the store is still writable for nobody")
    elif os.access(store, os.W_OK):
        skip("the store is still writable for this user")

    second = subprocess.run(game + ["--script", script], cwd=work, env=env, capture_output=True, text=True,
                            timeout=300, **({"user": NOBODY, "group": NOBODY} if run_as_nobody else {}))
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
