"""The project's own sources pass clang-tidy's checks (.clang-tidy at the top of the tree).

Usage: tidy_check.py --build BUILD_DIR [--clang-tidy PROGRAM] [--jobs N]. The files are the
translation units of BUILD_DIR/compile_commands.json that lie in the project's folders (not the
build's, nor third-party code); each runs through clang-tidy on its own, N at a time. Every
finding is named once (a header's, once for all the files that include it), with its check;
the exit status is 1 when there is any.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time

FOLDERS = ("automation", "bench", "desktop", "engine", "fuzz", "game", "host", "tests", "tools", "web")
FINDING = re.compile(r"^(?P<file>/[^:]+):(?P<line>\d+):(?P<col>\d+): (?:error|warning): (?P<text>.*?)"
                     r" \[(?P<check>[^\]]+)\]$")
COLOUR = re.compile(r"\x1b\[[0-9;]*m")


def project_units(build, root):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = set()
    for entry in entries:
        path = os.path.normpath(os.path.join(entry.get("directory", ""), entry["file"]))
        rel = os.path.relpath(path, root)
        if rel.startswith("..") or rel.split(os.sep)[0] not in FOLDERS:
            continue
        units.add(path)
    return sorted(units)


def tidy(program, build, unit):
    run = subprocess.run([program, "-p", build, "--quiet", unit], capture_output=True, text=True)
    findings = []
    for line in (run.stdout + run.stderr).splitlines():
        match = FINDING.match(COLOUR.sub("", line))
        if match:
            findings.append((match["file"], int(match["line"]), int(match["col"]), match["check"].split(",")[0],
                             match["text"]))
    if run.returncode != 0 and not findings:
        findings.append((unit, 0, 0, "clang-tidy", "failed: " + (run.stderr.strip().splitlines() or ["?"])[-1]))
    return findings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--clang-tidy", default="clang-tidy")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.abspath(args.build)
    units = project_units(build, root)
    if not units:
        sys.exit("tidy: no project sources in %s/compile_commands.json (configure the build first)" % build)
    started = time.monotonic()
    found = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for findings in pool.map(lambda unit: tidy(args.clang_tidy, build, unit), units):
            found.update(findings)
    seconds = time.monotonic() - started
    for path, line, col, check, text in sorted(found):
        print("%s:%d:%d: %s [%s]" % (os.path.relpath(path, root), line, col, text, check))
    if found:
        print("tidy: %d finding(s) in %d files (%.0f s); fix them, or say on the line why the check is wrong there"
              " (// NOLINT(check): why)" % (len(found), len(units), seconds))
        return 1
    print("tidy: %d files clean (%.0f s)" % (len(units), seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
