#!/usr/bin/env python3
"""A run's figures (--stats FILE), through the real binary.

    stats_check.py --binary TARNWICK --assets PACK --work DIR

A headless script that opens the first level in picture mode writes valid JSON: frames of every
screen it passed through with their draw calls and times, summaries that count every frame,
and a build of each screen opened, the level's play screen with its level. The same script
without --stats leaves the same node dump and store (but for the save's clock stamp), so timing changes nothing the game does.
Two levels autoplayed give a build of the play screen for each, the next level opened from the
first's end (in the same screen) too.
A file that cannot be written is named and fails the run (status 1); a script that fails keeps
its own status and its figures are still written.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

SCRIPT = """wait 3
tapnode frame:ui01_btn_play.png
wait 1.5
tapnode name:level_01
wait 1.5
tapnode frame:ui02_picture.png
wait 1.5
tap 512 384
wait 0.8
tap 512 384
wait 0.8
tap 512 384
wait 2
dump end.json
store end_store.json
quit
"""
SCREENS = ["LoadingScene", "HomeScene", "ChooseMapScene", "ChooseModeScene", "GameScene"]


def fail(message):
    print("stats: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def play(args, run, script, extra, status):
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    command = [args.binary, "--headless", "--seed", "1", "--assets", args.assets, "--save-dir", "save"]
    if script:
        with open(os.path.join(run, "run.tws"), "w", encoding="utf-8") as f:
            f.write(script)
        command += ["--script", "run.tws"]
    command += extra
    result = subprocess.run(command, cwd=run, capture_output=True, text=True, timeout=300)
    if result.returncode != status:
        fail("%s exited %d, not %d:\n%s" % (" ".join(command), result.returncode, status, result.stderr[-3000:]))
    return result.stderr


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail("cannot read %s: %s" % (path, e))


def check_figures(stats):
    frames, screens, builds = stats["frames"], stats["screens"], stats["builds"]
    if stats["framesTotal"] != len(frames) or stats["buildsTotal"] != len(builds):
        fail("a short run lists every frame and build: %r" % {k: stats[k] for k in ("framesTotal", "buildsTotal")})
    for frame in frames:
        if sorted(frame) != ["cpuMs", "drawCalls", "ms", "screen"] or frame["ms"] < 0 or frame["cpuMs"] < 0:
            fail("a frame is not as it should be: %r" % frame)
    seen = []
    for frame in frames:
        if not seen or seen[-1] != frame["screen"]:
            seen.append(frame["screen"])
    if seen != SCREENS:
        fail("the frames showed %s, not %s" % (seen, SCREENS))
    if sum(s["frames"] for s in screens) != len(frames):
        fail("the screens' summaries do not count every frame: %r" % screens)
    playing = [f for f in frames if f["screen"] == "GameScene"]
    if min(f["drawCalls"] for f in playing) < 1:
        fail("a frame of play drew nothing")
    if [b["screen"] for b in builds] != SCREENS:
        fail("the builds are %r, not one for each of %s" % (builds, SCREENS))
    for build in builds:
        level = "01" if build["screen"] == "GameScene" else None
        if build["level"] != level or build["ms"] <= 0:
            fail("the build %r should have the level %r and a time" % (build, level))
    first_play = frames.index(playing[0])
    if builds[-1]["ms"] < frames[first_play]["ms"]:
        fail("the level's build %r is shorter than its first frame %r" % (builds[-1], frames[first_play]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    timed = os.path.join(args.work, "timed")
    play(args, timed, SCRIPT, ["--stats", "figures.json"], 0)
    check_figures(load(os.path.join(timed, "figures.json")))
    if [f for f in os.listdir(timed) if f.startswith("figures.json.")]:
        fail("a temporary file was left beside the figures")

    both = os.path.join(args.work, "autoplay")
    play(args, both, "", ["--autoplay", "2", "--stats", "figures.json"], 0)
    levels = [b["level"] for b in load(os.path.join(both, "figures.json"))["builds"] if b["screen"] == "GameScene"]
    if levels != ["01", "02"]:
        fail("two levels played gave the play screen's builds for %r, not 01 and 02" % levels)

    plain = os.path.join(args.work, "plain")
    play(args, plain, SCRIPT, [], 0)
    for name in ("end.json", "end_store.json"):
        with_stats, without = load(os.path.join(timed, name)), load(os.path.join(plain, name))
        if name == "end_store.json":
            # The save's stamp is the machine's clock, which moved on between the two runs.
            for store in (with_stats, without):
                store["entries"] = [e for e in store["entries"] if e["key"] != "savedata_record_time"]
        if with_stats != without:
            fail("%s differs with --stats: timing changed what the game did" % name)

    missing = os.path.join(args.work, "missing", "figures.json")
    stderr = play(args, os.path.join(args.work, "unwritable"), SCRIPT, ["--stats", missing], 1)
    if '"%s"' % missing not in stderr:
        fail("the error does not name %s: %s" % (missing, stderr))
    if os.path.exists(os.path.dirname(missing)):
        fail("the missing folder was made")

    broken = os.path.join(args.work, "broken")
    stderr = play(args, broken, "wait 1\ntapnode name:no_such_node\n", ["--stats", "figures.json"], 1)
    stats = load(os.path.join(broken, "figures.json"))
    if not stats["frames"] or stats["builds"][0]["screen"] != "LoadingScene":
        fail("a failed script's figures were not written: %r" % stats)
    print("stats: the figures are written and change nothing the game does")


if __name__ == "__main__":
    main()
