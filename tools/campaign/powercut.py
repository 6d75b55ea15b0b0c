#!/usr/bin/env python3
"""Power cuts: what the store keeps when the machine loses what it had not synced.

Runs of the watched automatic player are frozen (SIGSTOP) at random moments; the store's
database and log are copied as they stand and the run goes on. The disk shim logs every sync
of the log with its size and its header's salts, so each copy knows how much of the log had
reached the disk. From each copy, images of the disk after a power cut are made and opened:

  tail   the log cut at a random 4 KiB block boundary between what was synced and its end
         (the unsynced tail lost in part; "dropped" when nothing of this log was synced);
  synced the log cut exactly at what was synced (the whole unsynced tail lost);
  any    the log cut at a random block boundary anywhere, or dropped: a disk that loses synced
         data as well (what the earlier campaign measured); no store can promise anything here.

Each image is opened by SQLite (as a copy) and by the game (a script that dumps the store), and
compared with the copy's full state: the progress items rolled back (each level's five keys and
the hint stock), the wins lost whose dialog had shown before the moment, the README's rules, and
whether the game moved the store aside as corrupt (its log names both files).

    tools/campaign/powercut.py --build build --out campaign-out/powercut --runs 60
"""

import argparse
import collections
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

BLOCK = 4096
WIN_LINE = re.compile(r"^WIN (\S+) (\d) stored=\d best=(\d+)$", re.M)
CHECK_SCRIPT = "wait 2\nstore after.json\nquit\n"


def synced_size(sync_log, wal_bytes):
    """How much of this log (recognised by its header's salts) had been synced: the size at its
    latest sync, 0 when it was never synced."""
    if len(wal_bytes) < 32:
        return 0
    salt = wal_bytes[16:24].hex()
    size = 0
    for line in sync_log.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "wal" and parts[2] == salt:
            size = int(parts[1])
    return min(size, len(wal_bytes))


def cut_points(kind, synced, size, rng):
    if kind == "synced":
        return synced
    low = synced if kind == "tail" else 0
    choices = sorted({low, size} | set(range((low // BLOCK + 1) * BLOCK, size, BLOCK)))
    return rng.choice(choices)


def open_image(build, levels, image_dir, full, wins, best_shown, seed):
    """Opens one image; returns its row of facts."""
    row = {"problems": []}
    try:
        entries = common.read_folder(os.path.join(image_dir, "save"))
        row["sqlite"] = "opens"
    except Exception as e:  # noqa: BLE001 - SQLite's verdict is the finding
        entries = None
        row["sqlite"] = f"fails: {e}"
    script = os.path.join(image_dir, "check.tws")
    with open(script, "w") as f:
        f.write(CHECK_SCRIPT)
    status, _out, err = common.run([build.game, "--headless", "--seed", str(seed), "--save-dir",
                                    os.path.join(image_dir, "save"), "--script", script], cwd=image_dir)
    row["started"] = status == 0
    row["moved_aside"] = [line for line in err.splitlines() if ".corrupt-" in line]
    row["errors"] = common.error_lines(err)
    if status != 0:
        row["problems"].append(f"the game did not start: status {status}: {err.strip()[-300:]}")
    dump = os.path.join(image_dir, "after.json")
    seen = entries if entries is not None else {}
    if os.path.exists(dump) and not row["moved_aside"]:
        seen = common.entries_of_dump(dump)
    for rule in common.broken_rules(seen, levels, fresh_ok=True):
        row["problems"].append(f"rule broken: {rule}")
    now, then = common.progress_items(seen, levels), common.progress_items(full, levels)
    row["rolled_back"] = sum(1 for key in then if now.get(key) != then[key])
    row["rolled_back_keys"] = sorted(key for key in then if now.get(key) != then[key])
    row["keys_rolled_back"] = sum(1 for key in set(full) | set(seen) if full.get(key) != seen.get(key))
    row["wins_lost"] = sorted(wins - common.finished_modes(seen, levels))
    row["wins_lost"] += sorted(f"best score of {level}" for level, best in best_shown.items()
                               if common.as_int(seen.get(level + "_saveleveldata_highestscore", 0)) < best)
    # Wins stored at the moment whose dialog had not shown yet (a commit on its way to the disk).
    rolled_levels = {key.split("_", 1)[0] for key in row["rolled_back_keys"] if key.endswith(common.LEVEL_SUFFIXES)}
    row["levels_rolled_back"] = len(rolled_levels)
    row["unshown_wins"] = len(common.finished_modes(full, levels) - wins - common.finished_modes(seen, levels))
    return row


def one_run(build, levels, work, folder, rng, number, kinds):
    run_dir = os.path.join(work, f"run{number}")
    os.makedirs(run_dir, exist_ok=True)
    sync_log = os.path.join(run_dir, "sync.log")
    err_path = os.path.join(run_dir, "run.err")
    env = dict(os.environ, LD_PRELOAD=build.shim, CAMPAIGN_SYNC_LOG=sync_log)
    seed = rng.randint(1, 10**9)
    moments = sorted(rng.uniform(0.01, 0.7) for _ in range(4))
    snapshots = []
    with open(err_path, "w") as err, open(os.path.join(run_dir, "run.out"), "w") as out:
        process = subprocess.Popen([build.watched, build.assets, folder, str(seed), "20"], stdout=out, stderr=err,
                                   env=env)
        started = time.monotonic()
        for moment in moments:
            delay = moment - (time.monotonic() - started)
            if delay > 0:
                time.sleep(delay)
            if process.poll() is not None:
                break
            process.send_signal(signal.SIGSTOP)
            try:
                db = os.path.join(folder, common.STORE)
                with open(db, "rb") as f:
                    db_bytes = f.read()
                wal_bytes = b""
                if os.path.exists(db + "-wal"):
                    with open(db + "-wal", "rb") as f:
                        wal_bytes = f.read()
                with open(sync_log) as f:
                    syncs = f.read()
                with open(err_path, errors="replace") as f:
                    log = f.read()
                snapshots.append((db_bytes, wal_bytes, syncs, log))
            except FileNotFoundError:
                pass  # before the store was made
            finally:
                process.send_signal(signal.SIGCONT)
        try:
            process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    rows = []
    for s, (db_bytes, wal_bytes, syncs, log) in enumerate(snapshots):
        shown = WIN_LINE.findall(log)
        wins = {(level, int(mode)) for level, mode, _ in shown}
        best_shown = {}
        for level, _, best in shown:
            best_shown[level] = max(best_shown.get(level, 0), int(best))
        full_dir = os.path.join(run_dir, f"s{s}-full", "save")
        os.makedirs(full_dir, exist_ok=True)
        with open(os.path.join(full_dir, common.STORE), "wb") as f:
            f.write(db_bytes)
        if wal_bytes:
            with open(os.path.join(full_dir, common.STORE + "-wal"), "wb") as f:
                f.write(wal_bytes)
        try:
            full = common.read_folder(full_dir)
        except Exception:  # noqa: BLE001 - a copy taken mid-write of the first page
            continue
        synced = synced_size(syncs, wal_bytes)
        for kind in kinds:
            cut = cut_points(kind, synced, len(wal_bytes), rng)
            image = os.path.join(run_dir, f"s{s}-{kind}")
            os.makedirs(os.path.join(image, "save"), exist_ok=True)
            with open(os.path.join(image, "save", common.STORE), "wb") as f:
                f.write(db_bytes)
            if cut > 0:
                with open(os.path.join(image, "save", common.STORE + "-wal"), "wb") as f:
                    f.write(wal_bytes[:cut])
            row = open_image(build, levels, image, full, wins, best_shown, seed)
            row.update(kind=kind, cut=cut, synced=synced, size=len(wal_bytes), wins=len(wins),
                       dropped=cut == 0 and len(wal_bytes) > 0, number=f"{number}.{s}")
            if kind != "any" and row["wins_lost"]:
                row["problems"].append(f"wins lost whose dialog had shown: {row['wins_lost']}")
            if row["problems"]:
                shutil.copytree(image, os.path.join(work, "problems", f"{number}.{s}-{kind}"), dirs_exist_ok=True)
            rows.append(row)
    shutil.rmtree(run_dir, ignore_errors=True)
    return rows


def worker(build, levels, out, index, runs, seed, kinds, results, lock):
    rng = random.Random(seed * 1000 + index)
    work = os.path.join(out, f"w{index}")
    folder = os.path.join(work, "save")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for number in range(runs):
        if number == 0 or rng.random() < 0.3:
            shutil.rmtree(folder, ignore_errors=True)
        rows = one_run(build, levels, work, folder, rng, f"{index}.{number}", kinds)
        with lock:
            results.extend(rows)
        if os.path.isdir(os.path.join(work, "problems")):
            shutil.copytree(os.path.join(work, "problems"), os.path.join(out, "problems"), dirs_exist_ok=True)


def bucket(n):
    return "0" if n == 0 else "1-5" if n <= 5 else "6-20" if n <= 20 else "21-50" if n <= 50 else "over 50"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(common.ROOT, "build"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--runs", type=int, default=60, help="autoplay runs in all (4 moments each)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    build = common.Build(args.build)
    levels = build.level_ids()
    kinds = ("tail", "synced", "any")
    os.makedirs(args.out, exist_ok=True)
    results, lock = [], threading.Lock()
    started = time.time()
    per = [args.runs // args.jobs + (1 if i < args.runs % args.jobs else 0) for i in range(args.jobs)]
    threads = [threading.Thread(target=worker, args=(build, levels, args.out, i, n, args.seed, kinds, results, lock))
               for i, n in enumerate(per)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    for kind in kinds:
        rows = [r for r in results if r["kind"] == kind]
        outcomes = collections.Counter()
        for r in rows:
            if not r["started"]:
                outcomes["the game does not start"] += 1
            elif r["moved_aside"]:
                outcomes["moved aside as corrupt, with a message"] += 1
            elif r["rolled_back"] == 0:
                outcomes["opens fine, nothing rolled back"] += 1
            else:
                outcomes[f"opens, {bucket(r['rolled_back'])} progress items rolled back"] += 1
        lost = [r for r in rows if r["wins_lost"]]
        rolled = [r["rolled_back"] for r in rows if r["rolled_back"]]
        summary = [(o, n) for o, n in sorted(outcomes.items())]
        summary.append(("log dropped whole", sum(r["dropped"] for r in rows)))
        summary.append(("images with an unsynced tail at the moment", sum(r["size"] > r["synced"] for r in rows)))
        keys = [r["keys_rolled_back"] for r in rows if r["keys_rolled_back"]]
        summary.append(("images with any key rolled back (median / max keys)",
                        f"{len(keys)} ({statistics.median(keys or [0]):g} / {max(keys or [0])})"))
        summary.append(("images with shown wins or best scores lost (how many)", f"{len(lost)} ({sum(len(r['wins_lost']) for r in lost)})"))
        summary.append(("shown wins at the moments", sum(r["wins"] for r in rows)))
        summary.append(("images with a level's keys rolled back", sum(r["levels_rolled_back"] > 0 for r in rows)))
        summary.append(("SQLite itself refuses the image", sum(r["sqlite"] != "opens" for r in rows)))
        if rolled:
            summary.append(("rolled back: median / max items", f"{statistics.median(rolled):g} / {max(rolled)}"))
        print(common.table(f"Power cut, log cut '{kind}' ({len(rows)} images)", summary, ("outcome", "images")))
    kinds_of_items = collections.Counter()
    for r in results:
        if r["kind"] == "tail":
            for key in r["rolled_back_keys"]:
                kinds_of_items[key.split("_", 1)[-1] if key[:2].isdigit() else key] += 1
    print("progress items rolled back with the unsynced tail ('tail' images), by key:",
          ", ".join(f"{k} {n}" for k, n in kinds_of_items.most_common()) or "none")
    problems = [(r["number"], r["kind"], p) for r in results for p in r["problems"]]
    print(f"{len(problems)} problem(s) in {len(results)} images, {time.time() - started:.0f} s")
    for number, kind, p in problems[:40]:
        print(f"  {number} {kind}: {p}")
    return 1 if any(kind != "any" for _, kind, _ in problems) else 0


if __name__ == "__main__":
    sys.exit(main())
