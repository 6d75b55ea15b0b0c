#!/usr/bin/env python3
"""Splits the asset pack for the web page: what the start and the home screen need, the rest
of the interface, one pack per level, and one per language.

    level_packs.py ASSET_DIR CORE_DIR SITE_DIR

CORE_DIR receives the files HOME_FILES names, to be preloaded with the page, so that a first
visit shows the home screen as soon as that much has come. SITE_DIR/levels/interface.HASH.pack
holds every other file that is not a level's own (the other screens' sheets and pictures, the
sounds, each level's thumbnail for the chooser), which the page fetches once the game runs;
SITE_DIR/levels/FOLDER.HASH.pack holds a level folder's own files, fetched when the game may
open that level; SITE_DIR/levels/lang-TAG.HASH.pack a language's pictures (the first
language's lie at the asset root, every other's under lang/TAG), of which the page fetches the
chosen language's alone, before the game starts and when the player chooses another. Each pack
holds its files one after the other (HASH: the start of their SHA-256), and
SITE_DIR/levels/index.json says where each file lies in its pack ("interface": names below the
asset root; "levels": names in the level's folder; "languages": names below the language's
folder). SITE_DIR/languages.json holds the languages and the page's own texts in each, which
the page reads before anything else.
Levels are read from the catalogue (Description.csv); a level folder it does not name belongs
to the interface. Files are listed in name order, so the output is the same for the same pack.
"""
import csv
import fnmatch
import hashlib
import json
import os
import shutil
import sys

MAPS = "ui-1024X768/maps"
LANGUAGES = "lang"
# The first language's pictures, which lie at the asset root (every other's under lang/TAG at
# the same paths).
LANGUAGE_FILES = ["ui-1024X768/captions.*", "ui-1024X768/tutorial/*_text.png"]
# The page's own texts, which the page reads itself (as SITE_DIR/languages.json), not the game.
PAGE_TEXTS = "strings/page.json"
# What the start-up (the catalogue, the messages, every layout, each level's object names) and
# the loading and home screens read: shell patterns over paths from the asset root, in which
# "*" also crosses folders. Nothing else comes before the home screen; the browser test reaches
# the home screen on these files alone.
HOME_FILES = ["Description.csv", "languages.csv", "strings/*", "ui-1024X768/tmx/*", "ui-1024X768/load-home.*",
              "ui-1024X768/choose-map.*", "ui-1024X768/ui01_menu_bg.jpg", MAPS + "/*/DisplayName.csv"]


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


def matches(rel_path, patterns):
    return any(fnmatch.fnmatchcase(rel_path, pattern) for pattern in patterns)


def languages(asset_dir):
    """The pack's languages, first the one whose pictures lie at the root; English alone without a list."""
    path = os.path.join(asset_dir, "languages.csv")
    if not os.path.exists(path):
        return ["en"]
    with open(path, newline="", encoding="utf-8") as f:
        tags = [(row.get("tag") or "").strip() for row in csv.DictReader(f)]
    if not tags or not all(tags):
        fail(f"{path} names a language without a tag")
    return tags


def write_pack(packs_dir, stem, sources):
    """Writes the files (pairs of the name the index gives and the source path) as one pack;
    its index entry without its path."""
    pack, files = bytearray(), []
    for name, source in sources:
        with open(source, "rb") as f:
            body = f.read()
        files.append({"name": name, "offset": len(pack), "size": len(body)})
        pack += body
    # Named after their content, so that a page never takes another build's pack for its own.
    digest = hashlib.sha256(pack).hexdigest()
    file_name = f"{stem}.{digest[:16]}.pack"
    with open(os.path.join(packs_dir, file_name), "wb") as f:
        f.write(pack)
    return {"file": file_name, "size": len(pack), "sha256": digest, "files": files}


def main():
    if len(sys.argv) != 4:
        fail("usage: level_packs.py ASSET_DIR CORE_DIR SITE_DIR")
    asset_dir, core_dir, site_dir = (os.path.abspath(a) for a in sys.argv[1:])
    levels = catalogue(asset_dir)
    tags = languages(asset_dir)

    shutil.rmtree(core_dir, ignore_errors=True)
    packs_dir = os.path.join(site_dir, "levels")
    shutil.rmtree(packs_dir, ignore_errors=True)
    os.makedirs(packs_dir)

    # Where each file goes: the home screen's files to the core, a level folder's own files
    # (its subfolders too) to its pack, named from the folder, and the rest to the interface.
    own, interface, home, spoken = {}, [], 0, {}
    for dirpath, dirnames, names in os.walk(asset_dir):
        dirnames.sort()
        rel_dir = os.path.relpath(dirpath, asset_dir).replace(os.sep, "/")
        for name in sorted(names):
            source = os.path.join(dirpath, name)
            rel_path = name if rel_dir == "." else rel_dir + "/" + name
            level, _, in_level = rel_path[len(MAPS) + 1:].partition("/") if rel_path.startswith(MAPS + "/") else ("", "", "")
            tag, _, in_language = rel_path[len(LANGUAGES) + 1:].partition("/") if rel_path.startswith(LANGUAGES + "/") else ("", "", "")
            if rel_path == PAGE_TEXTS:
                copy_file(source, os.path.join(site_dir, "languages.json"))
            elif tag in tags[1:] and in_language:
                spoken.setdefault(tag, []).append((in_language, source))
            elif matches(rel_path, LANGUAGE_FILES):
                spoken.setdefault(tags[0], []).append((rel_path, source))
            elif matches(rel_path, HOME_FILES):
                copy_file(source, os.path.join(core_dir, rel_path))
                home += 1
            elif level in levels and in_level and in_level != levels[level]:
                own.setdefault(level, []).append((in_level, source))
            else:
                interface.append((rel_path, source))
    if not home:
        fail(f"{asset_dir} holds none of the files the home screen needs")
    index = {}
    for level, files in sorted(own.items()):
        index[level] = write_pack(packs_dir, level, files)
        index[level]["path"] = f"/assets/{MAPS}/{level}"
    packs = {"levels": index, "languages": {}}
    for tag, files in sorted(spoken.items()):
        packs["languages"][tag] = write_pack(packs_dir, "lang-" + tag, files)
        packs["languages"][tag]["path"] = "/assets" if tag == tags[0] else f"/assets/{LANGUAGES}/{tag}"
    if interface:
        packs["interface"] = write_pack(packs_dir, "interface", interface)
        packs["interface"]["path"] = "/assets"

    with open(os.path.join(packs_dir, "index.json"), "w", encoding="utf-8") as f:
        json.dump(packs, f, indent=1, sort_keys=True)
        f.write("\n")
    total = sum(entry["size"] for entry in index.values())
    rest = packs["interface"]["size"] if interface else 0
    spoken_size = max((entry["size"] for entry in packs["languages"].values()), default=0)
    print(f"level_packs.py: {home} files for the home screen, the rest of the interface "
          f"{rest / 1048576:.1f} MB, {len(index)} level packs, {total / 1048576:.1f} MB, "
          f"{len(packs['languages'])} language packs, at most {spoken_size / 1048576:.1f} MB each")


if __name__ == "__main__":
    main()
