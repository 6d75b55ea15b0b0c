#!/usr/bin/env python3
"""Disk full: two levels autoplayed with the save folder on a file system that has only so much
room left (0 KiB to 1 MiB), from an empty save folder and from a save that already holds three
won levels; and twelve levels on 256 KiB and 1 MiB, where a store's log that is never given
back fills the room after a few levels.

Needs root: the script runs itself again in a private mount namespace (`unshare -m`), where
each case gets a small tmpfs filled up to leave exactly the free size. For each case: was each
level winnable (the player completed it), was each win saved (the store left on the full disk
holds it, read back after the run), did the player see a notice (the watched player reports
every save notice that shows), and did a win dialog show before the store held the win.

    sudo tools/campaign/diskfull.py --build build --out campaign-out/diskfull
"""

import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

FREE_KIB = (0, 16, 32, 64, 128, 256, 1024)
SEEDS = (1, 2, 3)
WIN_LINE = re.compile(r"^WIN (\S+) (\d) stored=(\d) best=\d+$", re.M)
LEVELS = 2
LONG_RUNS = ((256, 12), (1024, 12))  # (free KiB, levels), from an empty folder, one seed each


def free_bytes(path):
    st = os.statvfs(path)
    return st.f_bavail * st.f_frsize


def fill_to(mount, free):
    """Fills the file system at `mount` until exactly `free` bytes are left."""
    with open(os.path.join(mount, "filler"), "wb") as f:
        left = free_bytes(mount) - free
        chunk = b"\0" * 65536
        while left > 0:
            n = min(left, len(chunk))
            f.write(chunk[:n])
            left -= n
        f.flush()
        os.fsync(f.fileno())
    if free_bytes(mount) != free:
        raise SystemExit(f"could not leave {free} bytes free on {mount} (left {free_bytes(mount)})")


def one_case(build, levels, out, mount, free_kib, start, seed, prepared, played=LEVELS):
    name = f"{start}-{free_kib}k-{played}-seed{seed}"
    case_dir = os.path.join(out, name)
    shutil.rmtree(case_dir, ignore_errors=True)
    os.makedirs(case_dir)
    os.makedirs(mount, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={free_kib * 1024 + 2 * 1024 * 1024}", "tmpfs", mount],
                   check=True)
    try:
        save = os.path.join(mount, "save")
        if prepared:
            shutil.copytree(prepared, save)
        fill_to(mount, free_kib * 1024)
        before = common.finished_modes(common.read_folder(save), levels) if prepared else set()
        status, out_text, err = common.run([build.watched, build.assets, save, str(seed), str(played)], timeout=300)
        # The store as the full disk holds it, read from a copy once the run has ended.
        kept = os.path.join(case_dir, "save")
        shutil.copytree(save, kept)
    finally:
        subprocess.run(["umount", mount], check=True)
    with open(os.path.join(case_dir, "run.err"), "w") as f:
        f.write(err)
    try:
        entries = common.read_folder(kept)
        store = "opens"
    except Exception as e:  # noqa: BLE001 - the finding
        entries, store = {}, f"does not open: {e}"
    summary = (out_text.strip().splitlines() or [""])[-1]
    completed = re.search(r"(\d+) level\(s\) completed", summary)
    shown = WIN_LINE.findall(err)
    saved = common.finished_modes(entries, levels)
    return {
        "case": name, "start": start, "free_kib": free_kib, "seed": seed, "status": status, "levels": played,
        "completed": int(completed.group(1)) if completed else 0,
        "wins": len(shown),
        "wins_saved": sum((level, int(mode)) in saved for level, mode, _ in shown),
        "dialog_before_store": sum(stored != "1" for _, _, stored in shown),
        "earlier_lost": len(before - saved),
        "notices": err.count("\nNOTICE ") + err.startswith("NOTICE "),
        "store": store,
        "errors": common.error_lines(err),
        "stuck": "" if status == 0 else err.strip().splitlines()[-1][:200] if err.strip() else f"status {status}",
    }


def inner(args):
    build = common.Build(args.build)
    levels = build.level_ids()
    os.makedirs(args.out, exist_ok=True)
    # A save with three won levels, closed cleanly (the store is one file at rest).
    prepared = os.path.join(args.out, "prepared")
    shutil.rmtree(prepared, ignore_errors=True)
    status, _, err = common.run([build.watched, build.assets, prepared, "7", "3"])
    if status != 0:
        raise SystemExit(f"the prepared save could not be made: {err[-300:]}")
    mount = os.path.join(args.out, "mnt")
    rows = []
    for start, source in (("empty", None), ("3 won", prepared)):
        for free_kib in FREE_KIB:
            for seed in SEEDS:
                rows.append(one_case(build, levels, args.out, mount, free_kib, start, seed, source))
    for free_kib, played in LONG_RUNS:
        rows.append(one_case(build, levels, args.out, mount, free_kib, "empty", SEEDS[0], None, played))
    with open(os.path.join(args.out, "results.json"), "w") as f:
        json.dump(rows, f, indent=1)
    table = []
    groups = [(start, free_kib, LEVELS) for start in ("empty", "3 won") for free_kib in FREE_KIB]
    groups += [("empty", free_kib, played) for free_kib, played in LONG_RUNS]
    for start, free_kib, played in groups:
        group = [r for r in rows if r["start"] == start and r["free_kib"] == free_kib and r["levels"] == played]
        table.append((
            start, f"{free_kib} KiB", played,
            f"{sum(r['completed'] for r in group)}/{played * len(group)}",
            f"{sum(r['wins_saved'] for r in group)}/{sum(r['wins'] for r in group)}",
            sum(r["dialog_before_store"] for r in group),
            f"{sum(r['notices'] > 0 for r in group)}/{len(group)}",
            sum(r["earlier_lost"] for r in group),
            ", ".join(sorted({r["store"] for r in group})),
            "; ".join(sorted({r["stuck"] for r in group if r["stuck"]})) or "-",
        ))
    print(common.table(f"Disk full ({len(SEEDS)} seeds per size for {LEVELS} levels, one for the longer runs)", table, (
        "save", "free", "levels played", "levels won", "wins saved", "dialog before stored", "runs with a notice",
        "earlier wins lost", "store afterwards", "run stopped")))
    errors = collections.Counter(re.sub(r"\d+", "N", e)[:140] for r in rows for e in r["errors"])
    print("error lines logged (digits as N):")
    for line, n in errors.most_common(12):
        print(f"  {n} x {line}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(common.ROOT, "build"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.inner:
        return inner(args)
    if os.geteuid() != 0:
        raise SystemExit("needs root (a private mount namespace with a small tmpfs per case)")
    return subprocess.call(["unshare", "--mount", "--propagation", "private", sys.executable, os.path.abspath(__file__),
                            "--build", args.build, "--out", os.path.abspath(args.out), "--inner"])


if __name__ == "__main__":
    sys.exit(main())
