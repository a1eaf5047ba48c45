#!/usr/bin/env python3
"""The interface check's own test: each kind of fault it must see is planted
into a copy of the sources, the copy's bodies are compiled as the build
compiles them, and every planted fault must be found as an unchecked read,
beside what the pristine sources give.

  check_interface_test.py --root SOURCE --build BUILD
"""
import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bodies  # noqa: E402
import check_interface  # noqa: E402

COPIED = ("core", "media", "biometrics", "adapter", "platform", "cmake", "docs", os.path.join("testing", "named_codes"))

# (file, text, replacement, the (function, parameter) it must make unchecked).
FAULTS = (
    # A kind check that runs only on a branch on another value.
    ("media/formats/ihead_codec.cpp", "if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YIHeadInfo);",
     "if (pPixelFormat != nullptr) Y_CHECK_KIND(hInfo, YIHeadInfo);", ("YIHeadCheck", "hInfo")),
    # A field read through a handle of a structure type.
    ("core/runtime/stopwatch.cpp",
     "YResult YStopwatchIsRunning(HYStopwatch hStopwatch, YBoolean* pValue) noexcept {\n"
     "  Y_CHECK_ARG_KIND(hStopwatch, YStopwatch);",
     "YResult YStopwatchIsRunning(HYStopwatch hStopwatch, YBoolean* pValue) noexcept {\n"
     "  Y_CHECK_ARG_NULL(hStopwatch);", ("YStopwatchIsRunning", "hStopwatch")),
    # Bodies made by a macro: the record getters that forward to the main
    # set, read through an accessor that is not named so.
    ("biometrics/records/frecord.cpp", "    Y_CHECK_ARG_KIND(hRecord, YFRecord);                        \\",
     "    Y_CHECK_ARG_NULL(hRecord);                                  \\", ("YFRecordGetMinutiaCount", "hRecord")),
    # The image getters, made by a macro.
    ("media/image/image.cpp", "    Y_CHECK_ARG_KIND(hImage, YImage);                                              \\",
     "    Y_CHECK_ARG_NULL(hImage);                                                      \\",
     ("YImageGetWidth", "hImage")),
    # An image read through accessors of the format's own without the
    # "Unchecked" name.
    ("media/formats/ihead_codec.cpp", "  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);\n", "",
     ("YIHeadCheck", "hImage")),
    # A check written after the first read.
    ("core/values/array.cpp",
     "  Y_CHECK_ARG_KIND(hArray, YValue);\n  Y_CHECK_ARG_NULL(pValue);\n  *pValue = ValueOfUnchecked(hArray)->length;",
     "  Y_CHECK_ARG_NULL(hArray);\n  Y_CHECK_ARG_NULL(pValue);\n  *pValue = ValueOfUnchecked(hArray)->length;\n"
     "  Y_CHECK_KIND(hArray, YValue);", ("YArrayGetLength", "hArray")),
)


def copy_tree(root, copy):
    for folder in COPIED:
        shutil.copytree(os.path.join(root, folder), os.path.join(copy, folder),
                        ignore=shutil.ignore_patterns("build*", "__pycache__", "tests"))


def copy_build(root, build, copy, copy_build_dir):
    """A compile_commands.json for the copy: the same commands over the
    copy's files (the build's generated headers stay the build's)."""
    os.makedirs(copy_build_dir)
    real_root, real_build = os.path.realpath(root), os.path.realpath(build)

    def moved(text):
        text = text.replace(real_build, "\0")
        text = text.replace(real_root + os.sep, copy + os.sep).replace("-I" + real_root + " ", "-I" + copy + " ")
        return text.replace("\0", real_build)

    entries = json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8"))
    for entry in entries:
        for key in ("command", "file"):
            if key in entry:
                entry[key] = moved(entry[key])
        if "arguments" in entry:
            entry["arguments"] = [moved(a) for a in entry["arguments"]]
    with open(os.path.join(copy_build_dir, "compile_commands.json"), "w", encoding="utf-8") as out:
        json.dump(entries, out)


def unchecked(root, build):
    _, faults = check_interface.faults_of(root, build)
    return {(f[1], f[2]) for f in faults if f[0] == "unchecked"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    before = unchecked(args.root, args.build)
    failed = False
    with tempfile.TemporaryDirectory() as temp:
        copy = os.path.join(temp, "src")
        copy_tree(args.root, copy)
        for path, text, replacement, _ in FAULTS:
            full = os.path.join(copy, path)
            source = open(full, encoding="utf-8").read()
            if source.count(text) != 1:
                print("error: the text to plant into %s is not there once: %r" % (path, text))
                failed = True
                continue
            with open(full, "w", encoding="utf-8") as out:
                out.write(source.replace(text, replacement))
        copy_build(args.root, args.build, copy, os.path.join(temp, "build"))
        after = unchecked(copy, os.path.join(temp, "build"))
    for path, _, _, expected in FAULTS:
        if expected in before:
            print("error: %s %s is found before the fault is planted" % expected)
            failed = True
        elif expected not in after:
            print("error: planted into %s, not found: %s %s" % ((path,) + expected))
            failed = True
        else:
            print("found: %s %s" % expected)
    for extra in sorted(before - after):
        print("error: found in the sources, not in the copy: %s %s" % extra)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
