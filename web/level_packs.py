#!/usr/bin/env python3
"""Splits the asset pack for the web page: what every screen needs, and one pack per level.

    level_packs.py ASSET_DIR CORE_DIR SITE_DIR

CORE_DIR receives every file of the asset pack except the levels' own files, to be preloaded
with the page; of each level it keeps what the start-up reads (the level chooser's thumbnail
and the object names). SITE_DIR/levels/FOLDER.HASH.pack holds a level folder's other files
one after the other (HASH: the start of their SHA-256), and SITE_DIR/levels/index.json says
where each file lies in its pack, so that the page fetches a level only when the game may
open it.
Levels are read from the catalogue (Description.csv); a level folder it does not name stays in
the core. Files are listed in name order, so the output is the same for the same pack.
"""
import csv
import hashlib
import json
import os
import shutil
import sys

MAPS = "ui-1024X768/maps"
# Read with the catalogue at start-up, so never left to a level's pack.
START_UP_FILES = {"DisplayName.csv"}


def fail(message):
    print("level_packs.py: " + message, file=sys.stderr)
    sys.exit(1)


def catalogue(asset_dir):
    path = os.path.join(asset_dir, "Description.csv")
    try:
        with open(path, newline="", encoding="utf-8") as f:
            rows = list(csv.DictReader(f))
    except OSError as e:
        fail(f"{path}: {e.strerror}")
    levels = {}
    for number, row in enumerate(rows, start=2):
        folder, thumbnail = (row.get("folderid") or "").strip(), (row.get("thumbnail") or "").strip()
        if not folder or not thumbnail or "/" in folder or folder.startswith("."):
            fail(f"{path} row {number} has no usable folderid and thumbnail")
        levels[folder] = thumbnail
    return levels


def copy_file(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


def main():
    if len(sys.argv) != 4:
        fail("usage: level_packs.py ASSET_DIR CORE_DIR SITE_DIR")
    asset_dir, core_dir, site_dir = (os.path.abspath(a) for a in sys.argv[1:])
    levels = catalogue(asset_dir)

    shutil.rmtree(core_dir, ignore_errors=True)
    packs_dir = os.path.join(site_dir, "levels")
    shutil.rmtree(packs_dir, ignore_errors=True)
    os.makedirs(packs_dir)

    index = {}
    for dirpath, dirnames, names in os.walk(asset_dir):
        dirnames.sort()
        rel_dir = os.path.relpath(dirpath, asset_dir).replace(os.sep, "/")
        parent, folder = os.path.split(rel_dir)
        level = folder if parent == MAPS and folder in levels else None
        pack, files, offset = bytearray(), [], 0
        for name in sorted(names):
            source = os.path.join(dirpath, name)
            if level is None or name == levels[level] or name in START_UP_FILES:
                copy_file(source, os.path.join(core_dir, rel_dir, name))
                continue
            with open(source, "rb") as f:
                body = f.read()
            files.append({"name": name, "offset": offset, "size": len(body)})
            pack += body
            offset += len(body)
        if level is None or not files:
            continue
        # Named after their content, so that a page never takes another build's pack for its own.
        digest = hashlib.sha256(pack).hexdigest()
        name = f"{level}.{digest[:16]}.pack"
        with open(os.path.join(packs_dir, name), "wb") as f:
            f.write(pack)
        index[level] = {"file": name, "path": f"/assets/{MAPS}/{level}", "size": len(pack),
                        "sha256": digest, "files": files}

    with open(os.path.join(packs_dir, "index.json"), "w", encoding="utf-8") as f:
        json.dump({"levels": dict(sorted(index.items()))}, f, indent=1, sort_keys=True)
        f.write("\n")
    total = sum(entry["size"] for entry in index.values())
    print(f"level_packs.py: {len(index)} level packs, {total / 1048576:.1f} MB, beside the core pack")


if __name__ == "__main__":
    main()
