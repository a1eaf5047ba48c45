#!/usr/bin/env python3
"""Checks the C interface against the declared kinds and the table test.

  undeclared   an object parameter of a public function without a line in
               its header's kinds file (kinds/<header id>.kinds);
  kind-row     a declared parameter whose kind the function requires with no
               row that passes another kind (made from the kinds file by
               kind_rows.py, or a hand-written ROW_KIND);
  unchecked    a public function whose body, as compiled (bodies.py: each
               source through the preprocessor, macros expanded), reads the
               record of a declared parameter (an accessor named "Unchecked",
               a cast to a pointer, a field read through a typed handle, or a
               function of the source that reads it unchecked, whatever its
               name) where the first statement that names the parameter is
               not its kind check, or lies in a branch on another value;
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

  check_interface.py --root SOURCE --build BUILD [--write-pending FILE] [--verbose]

BUILD is a build of SOURCE with its compile_commands.json.
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bodies  # noqa: E402
import interface  # noqa: E402
import kind_rows  # noqa: E402

CHECKS = ("undeclared", "kind-row", "unchecked", "kind-entry", "code-row")


def unchecked_of(root, build, functions, kinds, sources=None):
    """(function, parameter) of the public functions that read a declared
    parameter's record without checking its kind first."""
    sources = sources if sources is not None else bodies.compiled_sources(build, root)
    public_checkers = set()
    for name, function in functions.items():
        for index, _, parameter in function.object_parameters():
            kind = kinds.get((name, parameter))
            if kind is not None and kind.kind != "any":
                public_checkers.add((name, index))
    # The functions of the headers are read once, wherever they are included;
    # each source's own with them.
    header_definitions = {}
    for chunks in sources.values():
        for path, text in chunks:
            if not path.endswith(".cpp"):
                header_definitions.setdefault((path, hash(text)), text)
    header_uses = []
    for text in header_definitions.values():
        header_uses += bodies.uses_of(bodies.definitions_in(text, functions))
    readers, checkers = bodies.classify(header_uses, checkers=public_checkers)
    found = set()
    for source, chunks in sources.items():
        own = [text for path, text in chunks if path == source]
        definitions = bodies.definitions_in("\n".join(own), functions)
        source_readers, source_checkers = bodies.classify(bodies.uses_of(definitions), readers, checkers)
        for d in definitions:
            function = functions.get(d.name)
            if not d.public or function is None:
                continue
            declared = {n for _, _, n in function.object_parameters()}
            nodes = None
            for index, ptype, parameter in bodies.handle_parameters(d):
                kind = kinds.get((d.name, parameter))
                if parameter not in declared or kind is None or kind.kind == "any":
                    continue
                nodes = nodes if nodes is not None else bodies.parse_statements(d.body)
                first = bodies.first_statement(nodes, parameter)
                if first is not None and not first[1] and bodies.is_check(first[0], parameter, source_checkers):
                    continue
                if bodies.reads(d.body, parameter, ptype, source_readers):
                    found.add((d.name, parameter))
    return found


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


def faults_of(root, build, sources=None):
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
    unchecked = unchecked_of(root, build, functions, kinds, sources)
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
            if (name, parameter) in unchecked:
                faults.append(("unchecked", name, parameter))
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
    parser.add_argument("--build", required=True)
    parser.add_argument("--write-pending")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    hard, faults = faults_of(args.root, args.build)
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
