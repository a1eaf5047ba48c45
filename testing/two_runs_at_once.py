#!/usr/bin/env python3
# Two runs of one build's tests at once on one machine: the program runs
# twice at the same time, both runs with the same temporary folder (as two
# ctest runs of one build have), each repeating the tests of the filter;
# both must pass.  The tests named by testing/CMakeLists.txt once wrote
# fixed names in the shared temporary folder, so that one run read or
# removed the other's file.
#   two_runs_at_once.py BASE REPEAT PROGRAM FILTER
# The folder is one of this run's own under BASE, as testing/run_folder.cmake
# gives the CMake-script tests theirs: two runs of this entry at once (two
# ctest runs over one build tree) never share one.  It is a random name, held
# for the run's life by a lock on the name's ".lock" file beside it (the lock
# goes with the process, however it ends); what an earlier run that was
# stopped left under the name is removed first.  A run that passes removes
# its folder and lock file; one that fails keeps them to be looked at.
import fcntl
import os
import secrets
import shutil
import string
import subprocess
import sys

base, repeat, program, test_filter = sys.argv[1:5]


def run_folder(base):
    """The run's own folder under base and the open lock file that holds it."""
    os.makedirs(base, exist_ok=True)
    alphabet = string.ascii_lowercase + string.digits
    for _ in range(100):
        name = os.path.join(base, "run-" + "".join(secrets.choice(alphabet) for _ in range(12)))
        lock = open(name + ".lock", "a")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            lock.close()
            continue
        shutil.rmtree(name, ignore_errors=True)
        os.makedirs(name, mode=0o700)
        return name, lock
    sys.exit("no scratch folder of this run's own under " + base)


folder, lock = run_folder(base)
env = dict(os.environ, TMPDIR=folder, TEST_TMPDIR=folder)
command = [program, "--gtest_filter=" + test_filter, "--gtest_repeat=" + repeat]
runs = []
for run in ("first", "second"):
    runs.append((run, subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)))
failed = 0
for run, process in runs:
    output = process.communicate(timeout=600)[0].decode(errors="replace")
    print("%s run of %s: exit %d" % (run, os.path.basename(program), process.returncode))
    if process.returncode != 0:
        failed += 1
        print(output[-4000:])
if not failed:
    shutil.rmtree(folder, ignore_errors=True)
    os.remove(folder + ".lock")
lock.close()
sys.exit(1 if failed else 0)
