#!/usr/bin/env python3
# The tools' lost standard output: fingerprint-eval and xyt-match run with
# their standard output to a pipe nobody reads (as `| true` leaves it) and
# to /dev/full; each must exit 2 with "standard output: REASON" on standard
# error, never end by SIGPIPE (the child starts with SIGPIPE at its
# default, so the tool itself must ignore it), and exit 0 with its output
# to a file.
#   lost_output.py FINGERPRINT_EVAL XYT_MATCH DATA WORK (a folder for the runs' folders)
import errno
import os
import shutil
import subprocess
import sys
import tempfile

fingerprint_eval, xyt_match, data, base = sys.argv[1:5]
# A folder of this run's own under WORK: two runs at once never share one.
os.makedirs(base, exist_ok=True)
work = tempfile.mkdtemp(prefix="run-", dir=base)
images = os.path.join(work, "images")
minutiae = os.path.join(work, "xyt")
os.makedirs(images)
os.makedirs(minutiae)
for name in ("102_1", "102_2"):
    shutil.copy(os.path.join(data, "fingerprints", "synthetic-10x8", name + ".bmp"), images)
    shutil.copy(os.path.join(data, "fingerprints", "synthetic-10x8-peer", name + ".xyt"), minutiae)

failures = []


def run(command, stdout):
    return subprocess.run(command, stdout=stdout, stderr=subprocess.PIPE, timeout=120, restore_signals=True)


for command in ([fingerprint_eval, images], [xyt_match, minutiae]):
    name = os.path.basename(command[0])
    reader, writer = os.pipe()
    os.close(reader)
    closed = run(command, writer)
    os.close(writer)
    with open("/dev/full", "wb") as full:
        filled = run(command, full)
    with open(os.path.join(work, name + ".out"), "wb") as out:
        kept = run(command, out)
    for what, result, reason in (("a closed pipe", closed, os.strerror(errno.EPIPE)),
                                 ("/dev/full", filled, os.strerror(errno.ENOSPC))):
        line = ("standard output: " + reason + "\n").encode()
        if result.returncode != 2 or not result.stderr.endswith(line):
            failures.append("%s into %s: exit %d, %r" % (name, what, result.returncode, result.stderr[-200:]))
    if kept.returncode != 0:
        failures.append("%s into a file: exit %d, %r" % (name, kept.returncode, kept.stderr[-200:]))
    print("%s: closed pipe exit %d, /dev/full exit %d, file exit %d" %
          (name, closed.returncode, filled.returncode, kept.returncode))

for failure in failures:
    print("FAIL: " + failure)
if not failures:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
