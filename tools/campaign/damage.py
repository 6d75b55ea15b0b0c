#!/usr/bin/env python3
"""Damaged pack files: one file of a copy of the pack damaged at a time, and the game played on it.

Every file type of the pack is sampled (level pictures, interface pictures, sheets, textures,
maps and layouts, tables, sounds, particle files), each damaged four ways: cut short, a few bits
flipped, its content swapped for another file of the same type (the same file of another
level where there is one), deleted. Each case is played by the watched automatic player on the
level that uses the file (a save that has every level before it won and, for a sheet or
texture of one mode or the object names, a seed that picks that mode; the interface's and the
shared files: two
levels from a fresh save, tutorial included), then by the monkey from the same save. The
screens it kept (home, play, end) are compared with an intact pack's run on the same save and
seed, and each case is classified (the player's sounds go to SDL's mixer on its dummy device,
so sound files are read as in a player's game):

  plays normally                 nothing said and every screen as with the intact pack
  plays, message names the file  a warning or error names the damaged file, the level is won
  message, file not named        something new was said, but not naming the file
  level refused ...              the level (or, for a shared file, every level) cannot be
                                 played: it looks locked, opening it goes back to the chooser or
                                 does nothing; "on screen" when a notice told the player, "log
                                 only" when only the log did; and whether the log names the file
  refuses to start, file named   the game stops at start (status 3) naming the file
  silent                         nothing new said, yet a screen differs or the level was not won
  sound, nothing said            a sound file that plays damaged or another sound, not said (the
                                 frames are whole; no screen can show it)
  crash or hang                  a signal, an unexpected status, or no end within the time limit

"plays normally" also holds damage the run never met (a game-over sound in a run that won).
Every case is written to OUT/results.json.

    tools/campaign/damage.py --build build --out campaign-out/damage --per-method 10
"""

import argparse
import collections
import filecmp
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

METHODS = ("truncate", "bitflip", "swap", "delete")
TIMEOUT = 120
PLAY_LINE = re.compile(r"^PLAY (\S+) (\d)$", re.M)
WIN_LINE = re.compile(r"^WIN (\S+) ", re.M)
LEVEL_DIR = re.compile(r"maps/level(\d+)/")


def file_type(rel):
    if rel.startswith("particles/") and rel.endswith(".plist"):
        return "particle plist"
    for ext in ("pvr.ccz", "jpg", "png", "plist", "tmx", "csv", "mp3"):
        if rel.endswith("." + ext):
            return ext
    return None


def level_of(rel, level_ids):
    m = LEVEL_DIR.search(rel)
    if not m:
        return None
    for level in level_ids:
        if rel.startswith(f"ui-1024X768/maps/level{level}/"):
            return level
    return None


def mode_of(rel):
    """The mode that shows the file: its sheet's, or words for the object names."""
    base = os.path.basename(rel)
    if "_picture." in base:
        return 1
    if "_silhouette." in base:
        return 2
    if "_word." in base or base == "DisplayName.csv":
        return 3
    return None


def swap_partner(rel, files, rng):
    """Another file of the same type: the same file of another level where there is one."""
    kind = file_type(rel)
    m = LEVEL_DIR.search(rel)
    if m:
        pattern = re.sub(r"level\d+/\d+", "level*", rel)
        same = [f for f in files if f != rel and LEVEL_DIR.search(f) and
                re.sub(r"level\d+/\d+", "level*", f) == pattern and os.path.basename(f).split("_")[-1] ==
                os.path.basename(rel).split("_")[-1]]
        if not same:  # thumb.png, bg.jpg, DisplayName.csv: the same name in another level
            same = [f for f in files if f != rel and os.path.basename(f) == os.path.basename(rel)]
        if same:
            return rng.choice(same)
    others = [f for f in files if f != rel and file_type(f) == kind]
    return rng.choice(others) if others else None


def damage(pack, rel, method, files, rng):
    """Damages one file of the pack copy (a tree of hard links: the file is replaced, never
    written through). Returns a line saying what was done."""
    path = os.path.join(pack, rel)
    with open(path, "rb") as f:
        data = bytearray(f.read())
    os.unlink(path)
    if method == "delete":
        return "deleted"
    if method == "truncate":
        size = 0 if rng.random() < 0.2 else rng.randrange(0, max(1, len(data)))
        what = f"cut to {size} of {len(data)} bytes"
        data = data[:size]
    elif method == "bitflip":
        flips = rng.randint(1, 8)
        for _ in range(flips):
            if data:
                i = rng.randrange(len(data))
                data[i] ^= 1 << rng.randrange(8)
        what = f"{flips} bit(s) flipped"
    else:
        partner = swap_partner(rel, files, rng)
        with open(os.path.join(pack, partner), "rb") as f:
            data = bytearray(f.read())
        what = f"holds {partner}"
    with open(path, "wb") as f:
        f.write(data)
    return what


def names_file(text, rel):
    """Whether a message names the damaged file (with its level folder when the name is shared)."""
    base = os.path.basename(rel)
    m = LEVEL_DIR.search(rel)
    if m:
        return f"level{m.group(1)}/{base}" in text or (base[0].isdigit() and base in text)
    return base in text


class Campaign:
    def __init__(self, build, out):
        self.build = build
        self.out = out
        self.levels = build.level_ids()
        self.base = os.path.join(out, "pack")
        self.saves = os.path.join(out, "saves")
        self.refs = {}
        self.lock = threading.Lock()

    def prepare(self):
        shutil.rmtree(self.base, ignore_errors=True)
        shutil.copytree(self.build.assets, self.base)
        shutil.rmtree(self.saves, ignore_errors=True)
        os.makedirs(self.saves)
        # save k: the first k levels won, the next one the newest open (the tutorial seen).
        folder = os.path.join(self.saves, "play")
        for k in range(len(self.levels)):
            if os.path.isdir(folder):
                shutil.copytree(folder, os.path.join(self.saves, str(k)))
            else:
                os.makedirs(os.path.join(self.saves, str(k)))
            status, _, err = common.run([self.build.watched, self.base, folder, str(1000 + k), "1"])
            if status != 0:
                raise SystemExit(f"could not prepare save {k + 1}: {err[-300:]}")
        # For each level, a seed that picks each mode.
        self.seeds = {}
        for k, level in enumerate(self.levels):
            for seed in range(1, 60):
                if len(self.seeds.get(level, {})) == 3:
                    break
                play = self.play(self.base, str(k), seed, 1, None, monkey=False)
                for lvl, mode in PLAY_LINE.findall(play["err"])[:1]:
                    if lvl == level:
                        self.seeds.setdefault(level, {}).setdefault(int(mode), seed)

    def play(self, pack, save_name, seed, levels, shots, monkey=True):
        """The watched player and then the monkey on a copy of a prepared save."""
        work = os.path.join(shots or os.path.join(self.out, "scratch", f"{threading.get_ident()}"))
        os.makedirs(work, exist_ok=True)
        save = os.path.join(work, "save")
        shutil.rmtree(save, ignore_errors=True)
        shutil.copytree(os.path.join(self.saves, save_name), save)
        args = [self.build.watched, pack, save, str(seed), str(levels)] + ([shots] if shots else [])
        env = dict(os.environ, CAMPAIGN_AUDIO="1", SDL_AUDIODRIVER="dummy")
        status, out, err = common.run(args, env=env, timeout=TIMEOUT)
        if not monkey:
            shutil.rmtree(save, ignore_errors=True)
            return {"status": status, "out": out, "err": err}
        shutil.rmtree(save, ignore_errors=True)
        shutil.copytree(os.path.join(self.saves, save_name), save)
        m_status, m_out, m_err = common.run([self.build.game, "--headless", "--assets", pack, "--save-dir", save,
                                             "--seed", str(seed), "--monkey", "400"], timeout=TIMEOUT)
        shutil.rmtree(save, ignore_errors=True)
        return {"status": status, "out": out, "err": err, "m_status": m_status, "m_out": m_out, "m_err": m_err}

    def setting(self, rel):
        """The save, seed and number of levels a file is played with."""
        level = level_of(rel, self.levels)
        if level is None:
            return "0", 7, 2
        k = self.levels.index(level)
        seeds = self.seeds.get(level, {})
        mode = mode_of(rel)
        seed = seeds.get(mode)
        return str(k), seed or min(seeds.values(), default=7), 1

    def reference(self, save_name, seed, levels):
        key = (save_name, seed, levels)
        with self.lock:
            if key in self.refs:
                return self.refs[key]
        shots = os.path.join(self.out, "refs", f"{save_name}-{seed}-{levels}")
        shutil.rmtree(shots, ignore_errors=True)
        run = self.play(self.base, save_name, seed, levels, shots)
        run["shots"] = shots
        with self.lock:
            self.refs[key] = run
        return run

    def case(self, number, rel, method, rng):
        save_name, seed, levels = self.setting(rel)
        ref = self.reference(save_name, seed, levels)
        case_dir = os.path.join(self.out, "cases", f"{number:03d}")
        shutil.rmtree(case_dir, ignore_errors=True)
        pack = os.path.join(case_dir, "pack")
        os.makedirs(case_dir)
        subprocess.run(["cp", "-al", self.base, pack], check=True)
        files = sorted(os.path.relpath(os.path.join(d, f), self.base) for d, _, fs in os.walk(self.base) for f in fs)
        what = damage(pack, rel, method, files, rng)
        shots = os.path.join(case_dir, "shots")
        run = self.play(pack, save_name, seed, levels, shots)
        shutil.rmtree(pack, ignore_errors=True)
        result = {"number": number, "file": rel, "type": file_type(rel), "method": method, "what": what,
                  "level": level_of(rel, self.levels)}
        result["outcome"], result["detail"] = self.classify(rel, what, run, ref, shots)
        if result["outcome"] == "plays normally":
            shutil.rmtree(case_dir, ignore_errors=True)
        else:
            with open(os.path.join(case_dir, "run.txt"), "w") as f:
                f.write(f"{rel}: {what}\n--- player\n{run['out']}\n{run['err']}\n--- monkey\n{run['m_out']}\n"
                        f"{run['m_err']}\n")
        return result

    def classify(self, rel, what, run, ref, shots):
        for status, name in ((run["status"], "player"), (run["m_status"], "monkey")):
            if status is None:
                return "crash or hang", f"the {name} did not end within {TIMEOUT} s"
            if status < 0 or status not in (0, 1, 3):
                return "crash or hang", f"the {name} ended with status {status}"
        said = lambda text: {line for line in text.splitlines() if line[:2] in ("W ", "E ")}  # noqa: E731
        new = (said(run["err"]) - said(ref["err"])) | (said(run["m_err"]) - said(ref["m_err"]))
        new |= {line for line in run["err"].splitlines() if line.startswith("tarnwick:")}
        text = "\n".join(sorted(new))
        named = names_file(text, rel)
        level = level_of(rel, self.levels)
        if run["status"] == 3:
            return ("refuses to start, file named" if named else "refuses to start, file not named"), text[:300]
        played = {lvl for lvl, _ in PLAY_LINE.findall(run["err"])}
        won = set(WIN_LINE.findall(run["err"]))
        ref_won = set(WIN_LINE.findall(ref["err"]))
        refused = not ref_won <= won  # a level the intact pack won was not won
        if new and refused:
            told = "on screen" if re.search(r"^ALERT .*(cannot be played|damaged)", run["err"], re.M) else "log only"
            return f"level refused, {told}, file {'named' if named else 'not named'}", text[:300]
        if new:
            return ("plays, message names the file" if named else "message, file not named"), text[:300]
        if won != ref_won or played != {lvl for lvl, _ in PLAY_LINE.findall(ref["err"])}:
            return "silent", f"played {sorted(played)} won {sorted(won)}, intact: {sorted(ref_won)}"
        differing = [name for name in sorted(os.listdir(ref["shots"])) if name.endswith(".png") and (
            not os.path.exists(os.path.join(shots, name)) or
            not filecmp.cmp(os.path.join(ref["shots"], name), os.path.join(shots, name), shallow=False))]
        if differing:
            return "silent", "screens differ: " + ", ".join(differing)
        if rel.endswith(".mp3") and not what.startswith("deleted"):
            return "sound, nothing said", ""
        return "plays normally", ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(common.ROOT, "build"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--per-method", type=int, default=10, help="files of each type per damage method")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    build = common.Build(args.build)
    campaign = Campaign(build, os.path.abspath(args.out))
    started = time.time()
    campaign.prepare()
    print(f"prepared in {time.time() - started:.0f} s", file=sys.stderr)
    rng = random.Random(args.seed)
    files = sorted(os.path.relpath(os.path.join(d, f), campaign.base) for d, _, fs in os.walk(campaign.base) for f in fs)
    by_type = collections.defaultdict(list)
    for rel in files:
        if file_type(rel):
            by_type[file_type(rel)].append(rel)
    cases = []
    for kind in sorted(by_type):
        for method in METHODS:
            for rel in rng.sample(by_type[kind], min(args.per_method, len(by_type[kind]))):
                cases.append((rel, method, random.Random(rng.random())))
    results, queue = [], list(enumerate(cases))

    def worker():
        while True:
            with campaign.lock:
                if not queue:
                    return
                number, (rel, method, case_rng) = queue.pop(0)
            result = campaign.case(number, rel, method, case_rng)
            with campaign.lock:
                results.append(result)

    threads = [threading.Thread(target=worker) for _ in range(args.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    results.sort(key=lambda r: r["number"])
    with open(os.path.join(campaign.out, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    outcomes = sorted({r["outcome"] for r in results})
    kinds = sorted({r["type"] for r in results})
    rows = [[kind] + [sum(r["type"] == kind and r["outcome"] == o for r in results) for o in outcomes] +
            [sum(r["type"] == kind for r in results)] for kind in kinds]
    rows.append(["all"] + [sum(r["outcome"] == o for r in results) for o in outcomes] + [len(results)])
    print(common.table(f"Damaged pack files ({len(results)} cases)", rows, ["type"] + outcomes + ["cases"]))
    rows = [[m] + [sum(r["method"] == m and r["outcome"] == o for r in results) for o in outcomes] for m in METHODS]
    print(common.table("By damage", rows, ["damage"] + outcomes))
    print("cases other than 'plays normally' or a message naming the file:")
    for r in sorted(results, key=lambda r: (r["outcome"], r["type"], r["file"])):
        if r["outcome"] not in ("plays normally", "plays, message names the file", "refuses to start, file named") \
                and not r["outcome"].startswith("level refused"):
            print(f"  [{r['number']:03d}] {r['outcome']}: {r['file']} ({r['what']}): {r['detail'][:240]}")
    print(f"{time.time() - started:.0f} s")
    return 1 if any(r["outcome"] == "crash or hang" for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
