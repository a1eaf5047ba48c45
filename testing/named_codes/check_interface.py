#!/usr/bin/env python3
"""Checks the C interface against the declared kinds and the table test.

  undeclared   an object parameter of a public function without a line in
               its header's kinds file (kinds/<header id>.kinds);
  kind-row     a declared parameter whose kind the function requires with no
               row that passes another kind (made from the kinds file by
               kind_rows.py, or a hand-written ROW_KIND);
  unchecked    a public function whose body hands a declared parameter to an
               unchecked accessor (a name ending in "Unchecked") or casts it
               to an instance structure, with no kind check of it first;
  kind-entry   an entry of a function that checks a parameter's kind whose
               @return does not name the refusal's code;
  code-row     a code an entry's @return names (a negative number or a Y_E_
               name) with no row of the function with that code (ROW,
               ROW_QUIET, ROW_SEE, ROW_KIND or a kinds row).
A kinds line that names no public function, parameter or kind fails too.

pending.txt lists what is not done yet, a line "<check> <function> <what>":
a listed fault is forgiven, an unlisted one fails, and a listed one that
holds now (or is gone) fails, so that the list only shrinks.  --write-pending
writes the list of every fault found to the given file instead.

  check_interface.py --root SOURCE [--write-pending FILE] [--verbose]
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import interface  # noqa: E402
import kind_rows  # noqa: E402

SOURCE_FOLDERS = ("core", "media", "biometrics", "adapter")
CHECKS = ("undeclared", "kind-row", "unchecked", "kind-entry", "code-row")

_DEFINITION = re.compile(r'extern\s+"C"\s+[^;{}()]*?\b(Y\w+)\s*\(([^)]*)\)\s*(?:noexcept|Y_NOEXCEPT)?\s*\{')
_CHECKS_OF = (r"Y_CHECK_ARG_KIND\(\s*{p}\s*,", r"Y_CHECK_KIND\(\s*{p}\s*,", r"CheckKind<[^>]*>\(\s*{p}\b",
              r"CheckedAs<[^>]*>\(\s*{p}\b", r"IsKind<[^>]*>\(\s*{p}\b", r"\w*Checked\w*\(\s*{p}\b",
              r"ClassRecord\(\s*{p}\b", r"CheckInstanceOf\(\s*[^,]*\b{p}\b", r"CallSlot<[^(]*\(\s*{p}\b",
              r"CheckTypeKind\(\s*{p}\b", r"CheckTypeAvailable\(\s*{p}\b")


def body_at(text, start):
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[start:i + 1]
    return text[start:]


def definitions(root):
    """Public function name -> [(path, body)] over the library's sources."""
    found = collections.defaultdict(list)
    for folder in SOURCE_FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d != "tests"]
            for name in files:
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(base, name)
                text = open(path, encoding="utf-8", errors="replace").read()
                text = re.sub(r"//[^\n]*", "", text)
                for m in _DEFINITION.finditer(text):
                    found[m.group(1)].append((path, body_at(text, m.end() - 1)))
    return found


def reaches_unchecked(body, parameter):
    p = re.escape(parameter)
    uses = re.search(r"\w+Unchecked\(\s*%s\b|reinterpret_cast<[^>]*\*>\(\s*%s\s*\)" % (p, p), body)
    if not uses:
        return False
    before = body[:uses.start()]
    return not any(re.search(c.format(p=p), before) for c in _CHECKS_OF)


def return_text(doc):
    at = doc.find("@return")
    if at < 0:
        return ""
    text = doc[at:]
    return re.split(r"\n\s*\*?\s*@(?!return)", text)[0]


# Numbers that are values, not codes: a range's ends ("-1..count-1"), a
# bound ("a count below -1", "greater than -2") and a cast ("(YSizeType)-1").
_NOT_CODES = re.compile(r"-\d+\s*\.\.\s*[\w+-]+|\b(?:below|above|than|outside|beyond)\s+-\d+\b|\(\s*\w+\s*\)\s*-\d+\b")
_FORM_CLAUSE = re.compile(r"\bin\s+the\s+([AW])\s+form\b[^;]*")
_FORM_CODE = re.compile(r"-\d+(?:\s+or\s+-\d+)*(?:\s+\"[^\"]*\")?\s+\(([AW])\)")


def named_codes(doc, values, name=""):
    """The codes an entry's @return names for the function name: in an entry
    that a group's A and W forms share, a clause "in the A form, ..." (up to
    its ';') and codes marked so ("-91 or -13 (A)") name codes of that form
    only."""
    text = " ".join(return_text(doc).replace("*", " ").split())
    text = _FORM_CLAUSE.sub(lambda m: m.group(0) if name.endswith(m.group(1)) else "", text)
    text = _FORM_CODE.sub(lambda m: m.group(0) if name.endswith(m.group(1)) else "", text)
    known = set(values.values())
    text = _NOT_CODES.sub("", text)
    codes = {int(x) for x in re.findall(r"(?<![\w.])(-\d+)\b", text) if int(x) in known}
    codes |= {values[x] for x in re.findall(r"\b(Y_E_\w+)", text) if x in values}
    return codes


def faults_of(root):
    headers = interface.headers_of(root)
    functions = interface.functions_of(root, headers)
    kinds, kind_faults = interface.kinds_of(root, headers)
    values = interface.code_values(root)
    rows = interface.rows_of(root, headers)
    makers = kind_rows.makers_of(root)
    hand = {(r.function, r.parameter) for r in rows if r.macro == "ROW_KIND"}
    type_functions = {name[:-len("TypeOf")] for name in functions if name.endswith("TypeOf")}
    hard = list(kind_faults)
    faults = []

    for key, kind in kinds.items():
        function = functions.get(kind.function)
        where = "%s:%d" % (os.path.relpath(kind.path, root), kind.line)
        if function is None:
            hard.append("%s: %s is not a public function" % (where, kind.function))
            continue
        if kind.parameter not in [n for _, _, n in function.object_parameters()]:
            hard.append("%s: %s has no object parameter %s" % (where, kind.function, kind.parameter))
        if kind.kind != "any" and kind.kind not in type_functions:
            hard.append("%s: %s is not a kind (no public %sTypeOf)" % (where, kind.kind, kind.kind))
        if kind.kind != "any" and interface.code_number(kind.code, values) is None:
            hard.append("%s: %s is not a code" % (where, kind.code))

    have = collections.defaultdict(set)
    for r in rows:
        number = interface.code_number(r.code, values)
        if number is not None:
            have[r.function].add(number)
    bodies = definitions(root)
    for name, function in functions.items():
        for index, _, parameter in function.object_parameters():
            kind = kinds.get((name, parameter))
            if kind is None:
                faults.append(("undeclared", name, parameter))
                continue
            if kind.kind == "any":
                continue
            have[name].add(interface.code_number(kind.code, values))
            if (name, parameter) not in hand and kind_rows.plan(function, index, kinds, makers) is None:
                faults.append(("kind-row", name, parameter))
            if function.doc is not None:
                number = interface.code_number(kind.code, values)
                text = " ".join(return_text(function.doc).replace("*", " ").split())
                if not re.search(r"(?<![\w.])%d\b" % number, text) or kind.message not in text:
                    faults.append(("kind-entry", name, parameter))
            for _, body in bodies.get(name, []):
                if reaches_unchecked(body, parameter):
                    faults.append(("unchecked", name, parameter))
                    break
        # A function that answers a number rather than a result (an angle, a
        # digit's value) names values in its entry, not codes.
        answers_number = function.result != "YResult" and not function.result.startswith("HY")
        if function.doc is not None and not answers_number:
            for code in sorted(named_codes(function.doc, values, name)):
                if code not in have[name]:
                    faults.append(("code-row", name, str(code)))
    return hard, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--write-pending")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    hard, faults = faults_of(args.root)
    lines = sorted({" ".join(f) for f in faults})
    if args.write_pending:
        with open(args.write_pending, "w", encoding="utf-8") as out:
            out.write("# What the interface check still finds (check_interface.py): it only shrinks.\n")
            out.write("".join(line + "\n" for line in lines))
    pending_path = os.path.join(args.root, "testing", "named_codes", "pending.txt")
    pending = set()
    if os.path.exists(pending_path):
        for line in open(pending_path, encoding="utf-8"):
            line = line.split("#", 1)[0].strip()
            if line:
                pending.add(" ".join(line.split()))
    found = set(lines)
    counts = collections.Counter(line.split()[0] for line in lines)
    for check in CHECKS:
        print("%-11s %d" % (check, counts[check]))
    failed = False
    for line in hard:
        print("error: " + line)
        failed = True
    for line in sorted(found - pending):
        print("new: " + line)
        failed = True
    for line in sorted(pending - found):
        print("done, remove from pending.txt: " + line)
        failed = True
    if args.verbose:
        for line in lines:
            print("  " + line)
    if args.write_pending:
        return 1 if hard else 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
