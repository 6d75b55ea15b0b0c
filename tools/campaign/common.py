"""What the campaign scripts share: running the game, reading a save folder's store as it lies
on disk, and the saved game's rules as the README states them."""

import csv
import json
import os
import shutil
import sqlite3
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STORE = "tarnwick.sqlite"
MODE_KEYS = {1: "_saveleveldata_picture_model", 2: "_saveleveldata_silhouette_mode", 3: "_saveleveldata_word_model"}
LEVEL_SUFFIXES = ("_saveleveldata_enabled",) + tuple(MODE_KEYS.values()) + ("_saveleveldata_highestscore",)
MOST_HINTS = 5
MOST_RESUME_NAMES = 16
# Above what any level can give (as the monkey's check computes it): 16 targets with both
# bonuses and the whole clock.
HIGHEST_SCORE = 16 * (500 + 1500) + 120 * 75


class Build:
    """The built tree the campaign runs: the game, its pack and the campaign's helpers."""

    def __init__(self, build_dir):
        self.dir = os.path.abspath(build_dir)
        self.game = os.path.join(self.dir, "desktop", "tarnwick")
        self.assets = os.path.join(self.dir, "assets")
        self.watched = os.path.join(self.dir, "campaign", "watched_autoplay")
        self.shim = os.path.join(self.dir, "campaign", "disk_shim.so")
        for path in (self.game, self.assets, self.watched, self.shim):
            if not os.path.exists(path):
                raise SystemExit(f"{path} is missing: build the tree, then tools/campaign/build.sh")

    def level_ids(self, assets=None):
        with open(os.path.join(assets or self.assets, "Description.csv"), newline="") as f:
            return [row["resid"] for row in csv.DictReader(f) if row.get("resid")]


def run(args, cwd=None, env=None, timeout=120):
    """Runs a command to its end; returns (status, stdout, stderr); status None on a timeout."""
    try:
        done = subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True, errors="replace",
                              timeout=timeout)
        return done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        return None, out, err


def error_lines(log):
    return [line for line in log.splitlines() if line.startswith("E ")]


def read_entries(db_path, wal_path=None):
    """The store's entries {key: value} as SQLite recovers them from this database file and
    log (copied first: nothing beside the originals is touched). Raises sqlite3.Error when the
    files do not open as a store."""
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, STORE)
        shutil.copyfile(db_path, copy)
        if wal_path and os.path.exists(wal_path):
            shutil.copyfile(wal_path, copy + "-wal")
        db = sqlite3.connect(copy)
        try:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            if verdict != "ok":
                raise sqlite3.DatabaseError(verdict)
            # A file killed before its table was made is an empty store, as the game reads it.
            if db.execute("SELECT count(*) FROM sqlite_master").fetchone()[0] == 0:
                return {}
            return {key: value for key, _type, value in db.execute("SELECT key, type, value FROM entries")}
        finally:
            db.close()


def read_folder(folder):
    """The entries of a save folder's store as the files lie ({} when there is no store)."""
    db = os.path.join(folder, STORE)
    if not os.path.exists(db):
        return {}
    return read_entries(db, db + "-wal")


def entries_of_dump(path):
    """The entries of a script's `store FILE.json` dump."""
    with open(path) as f:
        return {e["key"]: e["value"] for e in json.load(f)["entries"]}


def as_int(value, default=0):
    if isinstance(value, bool):
        return int(value)
    try:
        return int(value)
    except (TypeError, ValueError):
        return default


def finished_modes(entries, level_ids):
    """{(level, mode)} of every mode the store holds as finished."""
    return {(level, mode) for level in level_ids for mode, suffix in MODE_KEYS.items()
            if as_int(entries.get(level + suffix, 0))}


def broken_rules(entries, level_ids, fresh_ok=False):
    """The README's rules of a saved game that the store breaks (empty when all hold). A store
    the game has never saved in full (`fresh_ok`, no level key yet) needs no playable level."""
    broken = []

    def in_range(rule, key, low, high):
        value = as_int(entries.get(key, 0))
        if not low <= value <= high:
            broken.append(f"{rule}: {key} is {value}")

    in_range("hints 0..5", "savedata_hint_number", 0, MOST_HINTS)
    in_range("resume length 0..16", "saveresumeinfodata_length", 0, MOST_RESUME_NAMES)
    in_range("scores in range", "saveresumeinfodata_score", 0, HIGHEST_SCORE)
    never_saved = not any(k.endswith("_saveleveldata_enabled") for k in entries)
    previous_finished = None
    for i, level in enumerate(level_ids):
        enabled = as_int(entries.get(level + "_saveleveldata_enabled", 0))
        finished = any(as_int(entries.get(level + s, 0)) for s in MODE_KEYS.values())
        in_range("scores in range", level + "_saveleveldata_highestscore", 0, HIGHEST_SCORE)
        if i == 0 and not enabled and not (fresh_ok and never_saved):
            broken.append(f"first level playable: {level} is not")
        if i > 0 and enabled and not previous_finished:
            broken.append(f"playable only after a finished one: {level}")
        if finished and not enabled:
            broken.append(f"finished => playable: {level}")
        previous_finished = finished
    return broken


def progress_items(entries, level_ids):
    """The progress a store holds, item by item: each level's five keys and the hint stock."""
    items = {level + suffix: as_int(entries.get(level + suffix, 0)) for level in level_ids for suffix in LEVEL_SUFFIXES}
    items["savedata_hint_number"] = as_int(entries.get("savedata_hint_number", 0))
    return items


def percentile(values, fraction):
    if not values:
        return 0
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def table(title, rows, header=("outcome", "cases")):
    """A Markdown table, for the report."""
    lines = [f"### {title}", "", "| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines) + "\n"
