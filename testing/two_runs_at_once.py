#!/usr/bin/env python3
# Two runs of one build's tests at once on one machine: the program runs
# twice at the same time, both runs with the same temporary folder (as two
# ctest runs of one build have), each repeating the tests of the filter;
# both must pass.  The tests named by testing/CMakeLists.txt once wrote
# fixed names in the shared temporary folder, so that one run read or
# removed the other's file.
#   two_runs_at_once.py FOLDER REPEAT PROGRAM FILTER
import os
import shutil
import subprocess
import sys

folder, repeat, program, test_filter = sys.argv[1:5]
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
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
sys.exit(1 if failed else 0)
