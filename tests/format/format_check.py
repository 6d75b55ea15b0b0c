"""Every C++ file of the tree keeps the checked-in .clang-format style.

Usage: format_check.py CLANG_FORMAT SOURCE_DIR. The files are those git tracks (or, outside a
checkout, every .cpp and .h below the source folders); each one clang-format would change is
named, with the first lines it would change.
"""
import os
import subprocess
import sys

clang_format, root = sys.argv[1], sys.argv[2]
folders = ("automation", "bench", "desktop", "engine", "fuzz", "game", "host", "tests", "tools", "web")


def tree_files():
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "*.cpp", "*.h"], check=True,
                                capture_output=True, text=True).stdout.split()
        if listed:
            return listed
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            found += [os.path.relpath(os.path.join(base, n), root) for n in names if n.endswith((".cpp", ".h"))]
    return sorted(found)


files = tree_files()
if not files:
    sys.exit("format check: no C++ files found below %s" % root)
unformatted = []
for start in range(0, len(files), 50):
    batch = files[start:start + 50]
    result = subprocess.run([clang_format, "--dry-run", "-Werror", "--style=file"] + batch, cwd=root,
                            capture_output=True, text=True)
    if result.returncode != 0:
        for line in result.stderr.splitlines():
            if "error:" in line:
                unformatted.append(line)
if unformatted:
    print("\n".join(unformatted[:40]))
    sys.exit("format check: %d places differ from .clang-format; run clang-format -i on the files named"
             % len(unformatted))
print("format check: %d files keep the style" % len(files))
