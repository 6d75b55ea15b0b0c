#!/usr/bin/env python3
"""Kills mid-save: autoplay runs killed with SIGKILL, then the game started on what they left.

Each of --jobs chains plays on one save folder: a run of the watched automatic player is killed
either after a random delay or (through the disk shim) just before a random write to a store
file; the folder is then checked as it lies (the README's rules, no finished mode or best score
lost that the folder held before, every win whose dialog had shown still stored), a copy of it
is given to the monkey, and the game is started on it with a script that dumps the store (it
must start, log no error, and its dump must keep the same rules). Now and then a chain starts
again from an empty folder, so that first starts are killed too. Seeded: the same --seed kills
at the same moments (the timer kills only roughly, as the machine's speed decides where they land).

    tools/campaign/kills.py --build build --out campaign-out/kills --count 300
"""

import argparse
import collections
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

CHECK_SCRIPT = "wait 2\nstore after.json\nquit\n"
WIN_LINE = re.compile(r"^WIN (\S+) (\d) stored=(\d) best=(\d+)$", re.M)


def one_kill(build, levels, chain_dir, folder, rng, number):
    result = {"number": number, "problems": []}
    problems = result["problems"]
    before = common.read_folder(folder)
    before_modes = common.finished_modes(before, levels)
    before_scores = {l: common.as_int(before.get(l + "_saveleveldata_highestscore", 0)) for l in levels}
    result["fresh"] = not before
    method = rng.choice(["timer", "write"])
    result["method"] = method
    env = dict(os.environ, LD_PRELOAD=build.shim)
    if method == "write":
        env["CAMPAIGN_KILL_AT_WRITE"] = str(rng.randint(1, 1300))
    seed = rng.randint(1, 10**9)
    with open(os.path.join(chain_dir, "run.err"), "w") as err, open(os.path.join(chain_dir, "run.out"), "w") as out:
        process = subprocess.Popen([build.watched, build.assets, folder, str(seed), "20"], stdout=out, stderr=err,
                                   env=env)
        if method == "timer":
            try:
                process.wait(timeout=rng.uniform(0.005, 0.7))
            except subprocess.TimeoutExpired:
                process.send_signal(signal.SIGKILL)
        try:
            process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            problems.append("the autoplay run hung")
    result["killed"] = process.returncode == -signal.SIGKILL
    result["no_folder"] = not os.path.isdir(folder)
    with open(os.path.join(chain_dir, "run.err"), errors="replace") as f:
        log = f.read()
    shown = WIN_LINE.findall(log)
    wins = {(level, int(mode)) for level, mode, _, _ in shown}
    for level, _, _, best in shown:
        before_scores[level] = max(before_scores[level], int(best))
    result["wins_seen"] = len(shown)
    for level, mode, stored, _ in shown:
        if stored != "1":
            problems.append(f"level {level} mode {mode}: its dialog showed before the store held the win")

    def check(entries, where):
        for rule in common.broken_rules(entries, levels, fresh_ok=True):
            problems.append(f"{where}: rule broken: {rule}")
        modes = common.finished_modes(entries, levels)
        for level, mode in sorted(before_modes - modes):
            problems.append(f"{where}: level {level} mode {mode} was finished before the run, and is not")
        for level, mode in sorted(wins - modes):
            problems.append(f"{where}: level {level} mode {mode} showed its dialog, and is not stored as won")
        for level in levels:
            if common.as_int(entries.get(level + "_saveleveldata_highestscore", 0)) < before_scores[level]:
                problems.append(f"{where}: the best score of level {level} went down")

    try:
        check(common.read_folder(folder), "as left")
    except Exception as e:  # noqa: BLE001 - any failure to read is the finding
        problems.append(f"as left: the store does not open: {e}")

    # The monkey on a copy, then the game itself on the folder (the next start of the chain).
    monkey_dir = os.path.join(chain_dir, "monkey")
    shutil.rmtree(monkey_dir, ignore_errors=True)
    if os.path.isdir(folder):
        shutil.copytree(folder, monkey_dir)
    status, out, err = common.run([build.game, "--headless", "--seed", str(seed), "--save-dir", monkey_dir,
                                   "--monkey", "200"], timeout=120)
    result["monkey"] = "holds" if status == 0 else f"status {status}"
    if status != 0:
        problems.append(f"monkey status {status}: {(out.strip().splitlines() or [''])[-1]} {err.strip()[-300:]}")

    script = os.path.join(chain_dir, "check.tws")
    with open(script, "w") as f:
        f.write(CHECK_SCRIPT)
    dump = os.path.join(chain_dir, "after.json")
    if os.path.exists(dump):
        os.remove(dump)
    status, out, err = common.run([build.game, "--headless", "--seed", str(seed), "--save-dir", folder, "--script",
                                   script], cwd=chain_dir, timeout=120)
    result["started"] = status == 0
    if status != 0:
        problems.append(f"the game did not start on the folder: status {status}: {err.strip()[-300:]}")
    errors = common.error_lines(err)
    result["start_errors"] = errors
    result["moved_aside"] = any(".corrupt-" in line for line in err.splitlines())
    if errors:
        problems.append("the start logged errors: " + " / ".join(errors[:3]))
    if os.path.exists(dump):
        check(common.entries_of_dump(dump), "after a start")
    return result


def chain(build, levels, out_dir, index, count, seed, results, lock):
    rng = random.Random(seed * 1000 + index)
    chain_dir = os.path.join(out_dir, f"chain{index}")
    folder = os.path.join(chain_dir, "save")
    shutil.rmtree(chain_dir, ignore_errors=True)
    os.makedirs(chain_dir)
    for number in range(count):
        if rng.random() < 0.15:
            shutil.rmtree(folder, ignore_errors=True)
        result = one_kill(build, levels, chain_dir, folder, rng, f"{index}.{number}")
        if result["problems"]:
            keep = os.path.join(out_dir, "problems", result["number"])
            shutil.copytree(chain_dir, keep, ignore=shutil.ignore_patterns("problems"), dirs_exist_ok=True)
        with lock:
            results.append(result)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(common.ROOT, "build"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--count", type=int, default=300, help="autoplay runs in all")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    build = common.Build(args.build)
    levels = build.level_ids()
    os.makedirs(args.out, exist_ok=True)
    results, lock = [], threading.Lock()
    started = time.time()
    per_chain = [args.count // args.jobs + (1 if i < args.count % args.jobs else 0) for i in range(args.jobs)]
    threads = [threading.Thread(target=chain, args=(build, levels, args.out, i, n, args.seed, results, lock))
               for i, n in enumerate(per_chain)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    killed = [r for r in results if r["killed"]]
    rows = collections.Counter()
    for r in results:
        rows[(r["method"], "killed" if r["killed"] else "ran to its end")] += 1
    print(common.table("Runs", [(m, k, n) for (m, k), n in sorted(rows.items())], ("kill", "run", "runs")))
    print(common.table("After the kill", [
        ("kills (of them on a first start; before the save folder was made)",
         f"{len(killed)} ({sum(r['fresh'] for r in killed)}; {sum(r['no_folder'] for r in killed)})"),
        ("kills after at least one win dialog", sum(r["wins_seen"] > 0 for r in killed)),
        ("win dialogs seen before a kill", sum(r["wins_seen"] for r in killed)),
        ("(a) the game started on the folder", sum(r["started"] for r in killed)),
        ("    ... and logged an error", sum(bool(r["start_errors"]) for r in killed)),
        ("    ... and moved the store aside", sum(r["moved_aside"] for r in killed)),
        ("(b) every rule holds, as left and after a start", sum(not any("rule" in p for p in r["problems"])
                                                                  for r in killed)),
        ("(b) the monkey's check holds", sum(r["monkey"] == "holds" for r in killed)),
        ("(c) no shown win or earlier progress lost", sum(not any("is not" in p or "went down" in p or "before the store"
                                                                  in p for p in r["problems"]) for r in killed)),
    ], ("check", "kills")))
    problems = [(r["number"], p) for r in results for p in r["problems"]]
    print(f"{len(problems)} problem(s) in {len(results)} runs, {time.time() - started:.0f} s")
    for number, p in problems[:40]:
        print(f"  run {number}: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
