#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can show, so that they come with the
home screen's files instead of weighing on a first visit (the full faces are 1.4 MB).

    font_subset.py ASSET_DIR OUT_DIR FONT...

Every character of the asset pack's text files (the catalogue, the messages, each level's
names) is kept, with the characters of ALWAYS besides, for the numbers and names the game
writes itself and for the languages the game may be played in. The glyphs kept are those of
the full face, hinting and layout features included, so a label draws as it did with it.
Needs fontTools (Debian's python3-fonttools).
"""
import logging
import os
import sys

try:
    from fontTools import subset
except ImportError:
    print("font_subset.py: fontTools is missing (scripts/deps.sh installs python3-fonttools for the web build)",
          file=sys.stderr)
    sys.exit(1)


def block(first, last):
    return "".join(chr(c) for c in range(first, last + 1))


# Beside the pack's own text: printable ASCII (numbers, times, scores), Latin-1 and Latin
# Extended-A (the letters of languages written in Latin script), Cyrillic, and the common
# punctuation.
ALWAYS = block(0x20, 0x7E) + block(0xA0, 0x17F) + block(0x400, 0x4FF) + \
    "\u2010\u2011\u2012\u2013\u2014\u2018\u2019\u201a\u201c\u201d\u201e\u2022\u2026\u2032\u2033\u20ac\u2116\u2122"
TEXT_SUFFIXES = (".csv", ".txt")


def fail(message):
    print("font_subset.py: " + message, file=sys.stderr)
    sys.exit(1)


def characters(asset_dir):
    found = set(ALWAYS)
    for dirpath, dirnames, names in os.walk(asset_dir):
        dirnames.sort()
        for name in sorted(names):
            if not name.endswith(TEXT_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            try:
                with open(path, encoding="utf-8") as f:
                    found.update(f.read())
            except (OSError, UnicodeDecodeError) as e:
                fail(f"{path}: {e}")
    return "".join(sorted(c for c in found if c.isprintable()))


def main():
    if len(sys.argv) < 4:
        fail("usage: font_subset.py ASSET_DIR OUT_DIR FONT...")
    asset_dir, out_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    text = characters(asset_dir)
    # Tables it cannot cut (FontForge's time stamps) are dropped, which is all they need.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    sizes = 0
    for font_file in fonts:
        target = os.path.join(out_dir, os.path.basename(font_file))
        try:
            font = subset.load_font(font_file, options)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text=text)
            subsetter.subset(font)
            subset.save_font(font, target, options)
        except Exception as e:  # fontTools raises many kinds; each means the same here
            fail(f"{font_file}: {e}")
        sizes += os.path.getsize(target)
    print(f"font_subset.py: {len(fonts)} fonts cut to {len(text)} characters, {sizes / 1024:.0f} KB")


if __name__ == "__main__":
    main()
