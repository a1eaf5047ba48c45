#!/usr/bin/env python3
# Two runs of one test entry's command at once, as two ctest runs of one
# build start them: both must pass.  For the CMake-script entries, which
# make their scratch folders under a fixed folder of the build tree.  With
# --rounds N the pair is started N times, one pair after the other, so that
# a collision the timing of one start may miss is met.
#   twice_at_once.py [--rounds N] COMMAND [ARGUMENT...]
import subprocess
import sys

command = sys.argv[1:]
rounds = 1
if command[:1] == ["--rounds"]:
    rounds = int(command[1])
    command = command[2:]
failed = 0
for _ in range(rounds):
    runs = [subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT) for _ in range(2)]
    for number, process in enumerate(runs, 1):
        output = process.communicate(timeout=600)[0].decode(errors="replace")
        print("run %d: exit %d" % (number, process.returncode))
        if process.returncode != 0:
            failed += 1
            print(output[-4000:])
sys.exit(1 if failed else 0)
