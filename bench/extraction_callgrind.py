#!/usr/bin/env python3
"""Instruction counts of one extraction, by component, measured with callgrind.

Runs fingerprint-eval under callgrind with --toggle-collect=YfeExtract over a
folder holding only the 256x180 sensor frame (as 001_1.bmp, read at 385 ppi)
and over a folder holding only 101_1 of the synthetic set, so that the first
call is what is counted; the folder holds the image a second time, whose call
(everything built once already) is shown beside the first (--first: one copy).  Prints
the total and the inclusive count of each component: the stages' entry
functions grouped as in the speed work's table, each counted once from the
calls that come into it from outside its group, and what is left as the rest.

  bench/extraction_callgrind.py [--build DIR] [--no-build] [--data DIR] [--first] [--detail] [--keep DIR]

The build folder (build/rel by default) is configured as a Release build when
it is not there yet and its fingerprint-eval built; with --no-build the
fingerprint-eval already in it is measured as it is.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The components and the functions each is made of (regular expressions on the
# demangled names, anchored at the start).  A function belongs to the first
# component that names it.
COMPONENTS = [
    ("gradient moments -> orientation and coherence", [
        r"(\w+ )?YFExtractComputeOrientations(<\w+>)?\(", r"(\w+ )?YFExtractUpdateOrientationsAndCounts(<\w+>)?\(",
    ]),
    ("oriented smoothing (along ridges, orient filter, by counts)", [
        r"(\w+ )?YFExtractSmoothAlongRidges(<\w+>)?\(", r"YFExtractSmoothAlongRidgesLight\(",
        r"(\w+ )?YFExtractOrientFilter(<\w+>)?\(", r"YFExtractOrientFilterLight\(", r"YFExtractSmoothByCounts\(",
    ]),
    ("window means (binarizations, G image, box means, normalisations)", [
        r"(\w+ )?YFExtractBinarize(<\w+>)?\(", r"(\w+ )?YFExtractBinarizeSimple(<\w+>)?\(",
        r"(\w+ )?YFExtractBinarizeForG(<\w+>)?\(", r"(\w+ )?YFExtractBinarizeWithSecond(<\w+>)?\(",
        r"(\w+ )?YFExtractGImage(<\w+>)?\(",
        r"YFExtractGImageLight\(", r"YFExtractBoxMean\(", r"(\w+ )?YFExtractNormalizeLocalContrast(<\w+>)?\(",
        r"YFExtractLocalDeviation\(", r"YFExtractWienerFilter\(",
    ]),
    ("thinning", [r"(\w+ )?YFExtractThin(<\w+>)?\("]),
    ("ridge counts", [r"(\w+ )?YFExtractComputeRidgeCounts(<\w+>)?\("]),
    ("other minutia work (eyes, bridges, storing, filter, corners)", [
        r"(\w+ )?YFExtractEliminateEyes(<\w+>)?\(", r"(\w+ )?YFExtractBridgeGaps(<\w+>)?\(",
        r"(\w+ )?YFExtractStoreMinutiae(<\w+>)?\(", r"(\w+ )?YFExtractFilterMinutiae(<\w+>)?\(",
        r"(\w+ )?YFExtractFilterMinutiaeLight(<\w+>)?\(", r"(\w+ )?(\(anonymous namespace\)::)?FilterAndCut<",
        r"YFExtractSmoothCorners\(", r"YFExtractExchangeMinutiaTypes\(",
        # The skeleton scans these stages run, whose visits are the stages'
        # own lambdas: inside the group, so that each visit is not counted
        # again as an entry.
        r"bool YFExtractScanCrossings<(\w+ )?YFExtract(EliminateEyes|BridgeGaps|StoreMinutiae)<",
    ]),
    ("small passes (majority, 3x3 means, resample, G, bad areas, blocks, mask, classifier)", [
        r"YFExtractMajorityFilter\(", r"YFExtractMajorityFilterLight\(", r"YFExtractMean3x3\(",
        r"YFExtractMean3x3InPlace\(", r"YFExtractSmoothLight\(", r"YFExtractResample\(", r"(\w+ )*YFExtractComputeG(<\w+>)?\(",
        r"YFExtractComputeGLight\(", r"(\w+ )?YFExtractMarkBadAreas(<\w+>)?\(",
        r"(\w+ )?YFExtractBlockOrientations(<\w+>)?\(", r"YFExtractBlockOrientationsLight\(",
        r"(\w+ )?YFExtractMarkIncoherentBlocks(<\w+>)?\(", r"YFExtractDetectSingularPoints\(",
        r"(\w+ )?YFExtractGroupSingularPoints(<\w+>)?\(", r"YFExtractGroupSingularPointsLight\(", r"YFExtractPaintMask\(",
        r"YFExtractAdjustParamsByHistogram\(", r"YFExtractWriteReturnedImage\(", r"YFExtractFindCropWindow\(", r"(\w+ )?YFExtractFlattenBrightMargins(<\w+>)?\(",
        r"YFExtractMarginTweaks\(", r"YFExtractFilterPores\(",
    ]),
    ("self-matching", [r"YFExtractSelfMatchQuality\("]),
    ("records: neighbour-distance table", [r"YFNeighborDistanceTable\("]),
]
REST = "the rest (pipelines, records, allocation)"
ALLOCATIONS = {"malloc", "calloc", "realloc"}
HEAP = ALLOCATIONS | {"free"}


def parse_callers(text):
    """The caller tree of callgrind_annotate: {function: (inclusive, [(caller, cost, calls)])}."""
    functions = {}
    pending = []
    line_re = re.compile(r"^\s*([\d,]+)\s+\([^)]*\)\s+([<*>])\s+(.*)$")
    for line in text.splitlines():
        m = line_re.match(line)
        if not m:
            if not line.strip():
                pending = []
            continue
        cost = int(m.group(1).replace(",", ""))
        kind, rest = m.group(2), m.group(3)
        rest = re.sub(r" \[[^\]]*\]$", "", rest)  # the object file
        calls = 0
        cm = re.search(r" \(([\d,]+)x\)$", rest)
        if cm:
            calls = int(cm.group(1).replace(",", ""))
            rest = rest[:cm.start()]
        name = rest.split(":", 1)[1] if ":" in rest else rest
        if kind == "<":
            pending.append((name, cost, calls))
        elif kind == "*":
            entry = functions.setdefault(name, [0, []])
            entry[0] += cost
            entry[1].extend(pending)
            pending = []
    return functions


def measure(out_file):
    annotate = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=caller", "--threshold=100", out_file],
                              check=True, capture_output=True, text=True).stdout
    total_m = re.search(r"^\s*([\d,]+)\s+(\([^)]*\)\s+)?PROGRAM TOTALS", annotate, re.M)
    total = int(total_m.group(1).replace(",", "")) if total_m else 0
    functions = parse_callers(annotate)
    owner = {}
    patterns = [(label, [re.compile(p) for p in pats]) for label, pats in COMPONENTS]
    for name in functions:
        for label, pats in patterns:
            if any(p.match(name) for p in pats):
                owner[name] = label
                break
    result = {"total": total, "components": {}, "entries": {}, "nested": set(), "allocations": 0, "frees": 0}
    for label, _ in COMPONENTS:
        result["components"][label] = 0
    for name, (_, callers) in functions.items():
        label = owner.get(name)
        if label is not None:
            for caller, cost, _ in callers:
                if owner.get(caller) == label:
                    continue
                if caller in owner:
                    result["nested"].add((owner[caller], label))
                result["components"][label] += cost
                result["entries"][name] = result["entries"].get(name, 0) + cost
        if name in HEAP:
            result["allocations" if name in ALLOCATIONS else "frees"] += sum(
                calls for caller, _, calls in callers if caller not in HEAP)
    result["components"][REST] = total - sum(result["components"].values())
    return result


def short(name):
    return re.sub(r"\(.*$", "", name) if not name.startswith("int ") else name[:60]


def run_case(args, eval_path, work, case, image, ppi):
    folder = os.path.join(work, case)
    os.makedirs(folder, exist_ok=True)
    warm = not args.first
    copies = ["001_1.bmp", "001_2.bmp"] if warm else ["001_1.bmp"]
    for copy in copies:
        shutil.copyfile(image, os.path.join(folder, copy))
    out = os.path.join(work, case + ".cg")
    command = ["valgrind", "--tool=callgrind", "--toggle-collect=YfeExtract", "--callgrind-out-file=" + out]
    if warm:
        command.append("--dump-after=YfeExtract")
    command += [eval_path, folder] + (["--ppi", str(ppi)] if ppi else [])
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not warm:
        return [measure(out)]
    dumps = sorted((f for f in os.listdir(work) if f.startswith(case + ".cg.")),
                   key=lambda f: int(f.rsplit(".", 1)[1]))
    calls = [measure(os.path.join(work, f)) for f in dumps]
    return [c for c in calls if c["total"] > 0][:2]


def report(title, calls, detail):
    heads = ["first call", "warm call"][:len(calls)]
    print("== " + title)
    print("%-86s %s" % ("", " ".join("%12s" % h for h in heads)))
    print("%-86s %s" % ("YfeExtract, total", " ".join("%12s" % format(c["total"], ",") for c in calls)))
    labels = [label for label, _ in COMPONENTS] + [REST]
    for label in labels:
        print("  %-84s %s" % (label, " ".join("%12s" % format(c["components"][label], ",") for c in calls)))
        if detail:
            names = sorted({n for c in calls for n, _ in c["entries"].items() if owner_of(n) == label},
                           key=lambda n: -calls[0]["entries"].get(n, 0))
            for name in names:
                print("      %-80s %s" % (short(name)[:80],
                                           " ".join("%12s" % format(c["entries"].get(name, 0), ",") for c in calls)))
    for key, text in (("allocations", "heap allocations (malloc, calloc, realloc calls)"), ("frees", "heap frees")):
        print("  %-84s %s" % (text, " ".join("%12s" % format(c[key], ",") for c in calls)))
    for c in calls:
        for outer, inner in sorted(c["nested"]):
            print("  note: part of '%s' is counted inside '%s' too" % (inner, outer))
        break


def owner_of(name):
    for label, pats in COMPONENTS:
        if any(re.match(p, name) for p in pats):
            return label
    return None


def build_compiler(build):
    """The C++ compiler of the build folder and its first version line, as
    its CMake cache names it."""
    compiler = ""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as cache:
            for line in cache:
                if line.startswith("CMAKE_CXX_COMPILER:"):
                    compiler = line.split("=", 1)[1].strip()
                    break
    except OSError:
        return "unknown (no CMakeCache.txt)"
    if not compiler:
        return "unknown"
    try:
        version = subprocess.run([compiler, "--version"], capture_output=True, text=True).stdout.splitlines()
    except OSError:
        version = []
    return "%s (%s)" % (compiler, version[0] if version else "version unknown")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(TOP, "build", "rel"), help="the Release build folder")
    parser.add_argument("--data", default=None, help="the shared data folder")
    parser.add_argument("--first", action="store_true", help="the first call only (one copy of each image)")
    parser.add_argument("--detail", action="store_true", help="each entry function's count under its component")
    parser.add_argument("--keep", default=None, help="keep the callgrind files in this folder")
    parser.add_argument("--jobs", default="4", help="build jobs")
    parser.add_argument("--no-build", action="store_true",
                        help="measure the fingerprint-eval in the build folder without configuring or building")
    args = parser.parse_args()

    data = args.data
    if data is None:
        for candidate in (os.path.join(TOP, "..", "shared", "data"), os.path.join(TOP, "..", "..", "shared", "data")):
            if os.path.isdir(candidate):
                data = os.path.abspath(candidate)
                break
    if data is None or not os.path.isdir(data):
        sys.exit("extraction_callgrind: no shared data folder (give --data)")

    eval_path = os.path.join(args.build, "tools", "fingerprint-eval", "fingerprint-eval")
    if args.no_build:
        if not os.path.isfile(eval_path):
            sys.exit("extraction_callgrind: no fingerprint-eval at %s (build it, or leave out --no-build)" % eval_path)
    else:
        if not os.path.exists(os.path.join(args.build, "CMakeCache.txt")):
            subprocess.run(["cmake", "-S", TOP, "-B", args.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                           check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", args.build, "-j", args.jobs, "--target", "fingerprint-eval"], check=True,
                       stdout=subprocess.DEVNULL)

    print("== compiler: " + build_compiler(args.build))
    work = args.keep or tempfile.mkdtemp(prefix="extraction-callgrind-")
    os.makedirs(work, exist_ok=True)
    try:
        cases = [
            ("frame", os.path.join(data, "sensor-captures", "capture-05-256x180.bmp"), 385,
             "sensor frame 256x180 at 385 ppi (001_1.bmp)"),
            ("101_1", os.path.join(data, "fingerprints", "synthetic-10x8", "101_1.bmp"), None,
             "synthetic 101_1 (288x384)"),
        ]
        for case, image, ppi, title in cases:
            report(title, run_case(args, eval_path, work, case, image, ppi), args.detail)
    finally:
        if args.keep is None:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
