#!/usr/bin/env python3
"""Checks the files a software centre and a desktop read, as the build made them.

    desktop_files_check.py --binary TARNWICK --metainfo FILE --desktop FILE --manpage FILE.6.gz
                           --screenshots DIR

The listing passes `appstreamcli validate` (without the network) and names the menu entry and
the binary; the menu entry passes `desktop-file-validate`; the manual page renders with `man`
without a warning (as lintian renders it); the manual page and `--help` describe the same
options; every screenshot the listing names was taken by the build, a PNG of the size it
declares.
"""
import argparse
import gzip
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def fail(message):
    print("desktop files: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run(command, env=None):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=120, env=env)
    except FileNotFoundError:
        fail("%s is not installed (scripts/deps.sh test installs it)" % command[0])


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail("%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def main():
    parser = argparse.ArgumentParser()
    for name in ("--binary", "--metainfo", "--desktop", "--manpage", "--screenshots"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()

    result = run(["appstreamcli", "validate", "--no-net", "--pedantic", args.metainfo])
    if result.returncode != 0:
        fail("appstreamcli validate %s:\n%s%s" % (args.metainfo, result.stdout, result.stderr))
    result = run(["desktop-file-validate", args.desktop])
    if result.returncode != 0 or result.stdout.strip():
        fail("desktop-file-validate %s:\n%s%s" % (args.desktop, result.stdout, result.stderr))

    component = ElementTree.parse(args.metainfo).getroot()
    launchable = component.findtext("launchable")
    if launchable != os.path.basename(args.desktop):
        fail("the listing launches %r, not the menu entry %s" % (launchable, os.path.basename(args.desktop)))
    if component.findtext("provides/binary") != "tarnwick":
        fail("the listing does not name the binary tarnwick")

    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    result = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", args.manpage], env=env)
    if result.returncode != 0 or result.stderr.strip():
        fail("man renders %s with status %d:\n%s" % (args.manpage, result.returncode, result.stderr))
    with gzip.open(args.manpage, "rt", encoding="utf-8") as f:
        page = f.read().replace("\\-", "-")
    if not re.search(r"^\.TH TARNWICK 6 ", page, re.MULTILINE):
        fail("%s is not the section 6 page of tarnwick" % args.manpage)

    result = run([args.binary, "--help"])
    if result.returncode != 0:
        fail("tarnwick --help exited %d" % result.returncode)
    option = re.compile(r"(?<![\w-])--[a-z][a-z-]*")
    in_help = set(option.findall(result.stdout))
    in_page = set(option.findall(page))
    if in_help != in_page:
        fail("the manual page and --help differ: only in --help %s, only in the page %s" %
             (sorted(in_help - in_page), sorted(in_page - in_help)))

    shots = component.findall("screenshots/screenshot/image")
    if not shots:
        fail("the listing has no screenshot")
    for image in shots:
        path = os.path.join(args.screenshots, os.path.basename(image.text.strip()))
        if not os.path.isfile(path):
            fail("the listing's screenshot %s was not taken by the build (no %s)" % (image.text, path))
        declared = (int(image.get("width")), int(image.get("height")))
        if png_size(path) != declared:
            fail("%s is %dx%d, the listing says %dx%d" % ((path,) + png_size(path) + declared))
    print("desktop files: ok: %s, %s, %s and %d screenshots" %
          (os.path.basename(args.metainfo), os.path.basename(args.desktop), os.path.basename(args.manpage), len(shots)))


if __name__ == "__main__":
    main()
