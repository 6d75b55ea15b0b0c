#!/usr/bin/env python3
"""Installs the build under a fresh prefix and boots the installed binary headless.

    install_check.py --cmake CMAKE --build BUILD_DIR --work DIR --bindir BIN --datadir DATA
                     --build-assets BUILD_PACK --app-id ID

BIN and DATA are the install directories relative to the prefix. Checks: `cmake --install
--strip` (as `make install` runs it) succeeds; the binary (stripped: no symbol table, no debug
information), the .desktop file, the software centre's listing, the manual page and the icons
(PNGs at every theme size) are where the rules put them and the installed pack holds every file
of the build's pack; the installed binary runs 240 frames
with status 0 and says it uses the installed pack, not the build's. As a control, with the
installed pack moved away the same binary says it falls back to the build's pack, so the line
checked first really tells the two apart.
"""
import argparse
import os
import shutil
import subprocess
import sys


def fail(message):
    print("install: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def boot(binary, work, save):
    env = dict(os.environ, SDL_VIDEODRIVER="no-such-driver", SDL_AUDIODRIVER="no-such-driver")
    command = [binary, "--headless", "--verbose", "--frames", "240", "--save-dir", save]
    result = subprocess.run(command, cwd=work, env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail("exit status %d\ncommand: %s\n%s" % (result.returncode, " ".join(command), result.stderr[-4000:]))
    return result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--bindir", required=True)
    parser.add_argument("--datadir", required=True)
    parser.add_argument("--build-assets", required=True)
    parser.add_argument("--app-id", required=True)
    args = parser.parse_args()

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    prefix = os.path.join(work, "prefix")
    os.makedirs(prefix)
    command = [args.cmake, "--install", args.build, "--prefix", prefix, "--strip"]
    result = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail("the install failed with status %d\ncommand: %s\n%s%s" %
             (result.returncode, " ".join(command), result.stdout[-2000:], result.stderr[-2000:]))

    binary = os.path.join(prefix, args.bindir, "tarnwick")
    data = os.path.join(prefix, args.datadir)
    pack = os.path.join(data, "tarnwick", "assets")
    desktop = os.path.join(data, "applications", "tarnwick.desktop")
    icons = [os.path.join(data, "icons", "hicolor", "%dx%d" % (n, n), "apps", "tarnwick.png")
             for n in (16, 24, 32, 48, 64, 128, 256)]
    if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
        fail("no executable " + binary)
    if not os.path.isfile(desktop):
        fail("no desktop entry " + desktop)
    for path in (os.path.join(data, "metainfo", args.app_id + ".metainfo.xml"),
                 os.path.join(data, "man", "man6", "tarnwick.6.gz")):
        if not os.path.isfile(path):
            fail("no " + path)
    sections = subprocess.run(["readelf", "-S", "-W", binary], capture_output=True, text=True, timeout=60)
    if sections.returncode != 0:
        fail("readelf cannot read %s: %s" % (binary, sections.stderr))
    kept = [name for name in (".symtab", ".debug_info") if " " + name + " " in sections.stdout]
    if kept:
        fail("the installed binary is not stripped: it has %s" % ", ".join(kept))
    with open(desktop, encoding="utf-8") as entry:
        lines = entry.read().splitlines()
    for wanted in ("[Desktop Entry]", "Exec=tarnwick", "Icon=tarnwick"):
        if wanted not in lines:
            fail("%s lacks the line %r" % (desktop, wanted))
    for icon in icons:
        if not os.path.isfile(icon):
            fail("no icon " + icon)
        with open(icon, "rb") as png:
            if png.read(8) != b"\x89PNG\r\n\x1a\n":
                fail("%s is not a PNG file" % icon)
    missing = files_under(args.build_assets) - files_under(pack)
    if missing:
        fail("the installed pack %s lacks %d file(s), e.g. %s" % (pack, len(missing), sorted(missing)[:5]))

    installed_line = "the installed asset pack: " + os.path.normpath(pack)
    build_line = "the build's asset pack: "
    stderr = boot(binary, work, os.path.join(work, "save"))
    if installed_line not in stderr or build_line in stderr:
        fail("the installed binary does not use the installed pack (expected %r); its log:\n%s" %
             (installed_line, stderr[-4000:]))

    # The control: without the installed pack the binary falls back to the build's, and says so.
    shutil.move(pack, pack + ".moved")
    stderr = boot(binary, work, os.path.join(work, "save-control"))
    if build_line + args.build_assets not in stderr or installed_line in stderr:
        fail("with the installed pack moved away the binary does not say it uses the build's pack; its log:\n%s" %
             stderr[-4000:])
    shutil.rmtree(work, ignore_errors=True)
    print("install: ok: %s boots from %s" % (binary, pack))


if __name__ == "__main__":
    main()
