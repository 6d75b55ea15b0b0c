"""The screenshot after the failing line was never taken."""
import os
import sys

if os.path.exists(os.path.join(sys.argv[1], "after.png")):
    sys.exit("after.png exists: the script went on after the failing line")
