#!/usr/bin/env python3
"""Runs one end-to-end script through the real binary and checks what it left behind.

    run_e2e.py --binary TARNWICK --script FILE.tws --work DIR

The binary runs as `tarnwick --headless --seed 1 --save-dir DIR/save --script FILE` in DIR (a
fresh directory, so the script's screenshots and dumps land there). Expectations are comment
lines of the script that start with '#!' (the game ignores them as comments):

    #! args --size 1920x1080            extra command-line arguments ({tests} is the tests folder)
    #! exit 1                           expected exit status (default 0)
    #! stderr-contains TEXT             the error output holds TEXT
    #! stderr-empty                     the run wrote nothing to the error output
    #! png FILE [WxH]                   FILE is a PNG image (of that size)
    #! absent FILE                      the run did not write FILE
    #! dump FILE has SELECTOR           a visible node of the dump matches
    #! dump FILE lacks SELECTOR         no visible node of the dump matches
    #! store FILE has KEY [TYPE [VALUE]]
    #! store FILE lacks KEY

Selectors are the script's (frame:NAME, name:NAME, text:TEXT, tag:T/T/T) plus type:NAME.
A file NAME.py beside NAME.tws, when present, runs afterwards as `python3 NAME.py DIR` for
checks these lines cannot say; it fails the test by exiting non-zero.
"""
import argparse
import json
import os
import shlex
import shutil
import struct
import subprocess
import sys


def fail(message):
    print("e2e: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail("cannot read %s: %s" % (path, e))


def nodes_in_drawing_order(node):
    """Yields every node of a dump in drawing order (negative z first, the node, the rest)."""
    children = node.get("children", [])
    below = [c for c in children if c["z"] < 0]
    above = [c for c in children if c["z"] >= 0]
    for c in below:
        yield from nodes_in_drawing_order(c)
    yield node
    for c in above:
        yield from nodes_in_drawing_order(c)


def find_tag_path(node, tags):
    if not tags:
        return node if node["visible"] else None
    for child in node.get("children", []):
        if child["tag"] == tags[0] and child["visible"]:
            found = find_tag_path(child, tags[1:])
            if found:
                return found
    return None


def find(dump, selector):
    kind, _, value = selector.partition(":")
    if kind == "tag":
        try:
            return find_tag_path(dump, [int(t) for t in value.split("/")])
        except ValueError:
            fail("bad tag path in selector " + selector)
    field = {"frame": "frame", "name": "name", "text": "text", "type": "type"}.get(kind)
    if not field:
        fail("unknown selector kind in " + selector)
    for node in nodes_in_drawing_order(dump):
        if node["visible"] and node[field] == value:
            return node
    return None


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError as e:
        fail("no screenshot %s: %s" % (path, e))
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail("%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def check(expectation, work, result):
    words = shlex.split(expectation)
    if not words:
        return
    what = words[0]
    if what in ("args", "exit"):
        return
    if what == "stderr-contains":
        text = expectation.split(None, 1)[1] if len(words) > 1 else ""
        if text not in result.stderr:
            fail("the error output lacks %r; it was:\n%s" % (text, result.stderr))
    elif what == "stderr-empty":
        if result.stderr:
            fail("the error output should be empty; it was:\n%s" % result.stderr[-4000:])
    elif what == "png":
        width, height = png_size(os.path.join(work, words[1]))
        if len(words) > 2 and "%dx%d" % (width, height) != words[2]:
            fail("%s is %dx%d, expected %s" % (words[1], width, height, words[2]))
    elif what == "absent":
        if os.path.exists(os.path.join(work, words[1])):
            fail("%s was written" % words[1])
    elif what == "dump":
        if len(words) < 4 or words[2] not in ("has", "lacks"):
            fail("bad expectation: " + expectation)
        dump = load_json(os.path.join(work, words[1]))
        selector = expectation.split(None, 3)[3]
        found = find(dump, selector)
        if words[2] == "has" and not found:
            fail("%s has no visible node matching %s" % (words[1], selector))
        if words[2] == "lacks" and found:
            fail("%s has a visible node matching %s: %s" % (words[1], selector,
                                                           json.dumps({k: v for k, v in found.items() if k != "children"})))
    elif what == "store":
        if len(words) < 4 or words[2] not in ("has", "lacks"):
            fail("bad expectation: " + expectation)
        entries = {e["key"]: e for e in load_json(os.path.join(work, words[1]))["entries"]}
        key = words[3]
        if words[2] == "lacks":
            if key in entries:
                fail("%s holds %s = %r" % (words[1], key, entries[key]["value"]))
            return
        if key not in entries:
            fail("%s lacks the key %s (keys: %s)" % (words[1], key, ", ".join(sorted(entries))))
        entry = entries[key]
        if len(words) > 4 and entry["type"] != words[4]:
            fail("%s: %s is a %s, expected %s" % (words[1], key, entry["type"], words[4]))
        if len(words) > 5:
            expected = words[5]
            actual = entry["value"]
            shown = json.dumps(actual) if not isinstance(actual, str) else actual
            if shown != expected:
                fail("%s: %s is %s, expected %s" % (words[1], key, shown, expected))
    else:
        fail("unknown expectation: " + expectation)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    script = os.path.abspath(args.script)
    with open(script, encoding="utf-8") as f:
        expectations = [line.strip()[2:].strip() for line in f if line.strip().startswith("#!")]

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(os.path.join(args.work, "save"))
    extra = []
    expected_exit = 0
    tests_dir = os.path.dirname(os.path.dirname(script))
    for e in expectations:
        words = shlex.split(e)
        if words and words[0] == "args":
            extra += [w.replace("{tests}", tests_dir) for w in words[1:]]
        elif words and words[0] == "exit":
            expected_exit = int(words[1])

    command = [os.path.abspath(args.binary), "--headless", "--seed", "1",
               "--save-dir", os.path.join(os.path.abspath(args.work), "save"), "--script", script] + extra
    env = dict(os.environ)
    # A headless run needs no video driver at all: a driver that does not exist must not matter.
    env["SDL_VIDEODRIVER"] = "no-such-driver"
    env["SDL_AUDIODRIVER"] = "no-such-driver"
    result = subprocess.run(command, cwd=args.work, env=env, capture_output=True, text=True, timeout=600)
    if result.returncode != expected_exit:
        fail("exit status %d, expected %d\ncommand: %s\nerror output:\n%s" %
             (result.returncode, expected_exit, " ".join(command), result.stderr[-4000:]))
    for e in expectations:
        check(e, args.work, result)

    extra_check = os.path.splitext(script)[0] + ".py"
    if os.path.exists(extra_check):
        done = subprocess.run([sys.executable, extra_check, os.path.abspath(args.work)])
        if done.returncode != 0:
            fail("%s failed" % os.path.basename(extra_check))
    print("e2e: ok: " + os.path.basename(script))


if __name__ == "__main__":
    main()
