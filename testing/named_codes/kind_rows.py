#!/usr/bin/env python3
"""Writes the table test's rows of the declared kinds: for every object
parameter whose kind a public function requires (kinds/<header id>.kinds),
a row that passes an object of another type there and expects the refusal.

The parameters before it get objects of their own declared kinds (made by
the makers of kind_objects.inc) and zeroed values, those after it zeroed
values and, for pointers, a scratch block, so that the call reaches the
parameter's check whatever order the other checks take.  A parameter that
has a hand-written ROW_KIND row in its header's rows file gets no generated
row; one whose earlier objects have no maker gets none either, and the
interface check counts it as a parameter without a row.

A hand-written row calls a function that takes a va_list through
VaList_<function>(<its other arguments>, 0, <the list's arguments>...),
a variadic wrapper written here for each such name the rows files use.

  kind_rows.py --root SOURCE --output FILE
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import interface  # noqa: E402


def makers_of(root):
    path = os.path.join(root, "testing", "named_codes", "kind_objects.inc")
    text = open(path, encoding="utf-8").read()
    return set(re.findall(r"^\s*MAKER\(\s*(\w+)\s*,", text, re.M))


def va_list_wrappers(root, functions):
    """The wrappers VaList_<function> the rows files call."""
    folder = os.path.join(root, "testing", "named_codes")
    names = set()
    for name in sorted(os.listdir(folder)):
        if name.endswith(".rows"):
            names |= set(re.findall(r"\bVaList_(\w+)\(", open(os.path.join(folder, name), encoding="utf-8").read()))
    return [va_list_helper(functions[n], 0, "VaList_" + n)[1] for n in sorted(names) if n in functions]


def hand_rows(root):
    return {(r.function, r.parameter) for r in interface.rows_of(root) if r.macro == "ROW_KIND"}


def value_type(ptype):
    """The type of a local that holds a value parameter (its const dropped)."""
    return re.sub(r"^const\s+", "", ptype).strip()


def is_pointer(ptype):
    return ptype.rstrip().endswith("*")


def plan(function, target, kinds, makers):
    """The declarations, the arguments and the releases of the row, or None
    when an earlier object has no maker."""
    declarations = []
    arguments = []
    releases = []
    for i, (ptype, pname) in enumerate(function.parameters):
        if ptype == "...":
            continue
        local = "a%d" % i
        objects = {index: (otype, oname) for index, otype, oname in function.object_parameters()}
        if i == target:
            kind = kinds[(function.name, pname)]
            declarations.append("HYObject %s = Wrong(%sTypeOf);" % (local, kind.kind))
            arguments.append("(%s)%s" % (ptype, local) if ptype not in ("HYObject", "const HYObject") else local)
            releases.append("YObjectUnref(%s);" % local)
        elif i in objects and i < target:
            declared = kinds.get((function.name, pname))
            kind = declared.kind if declared is not None and declared.kind != "any" else "YBuffer"
            if kind not in makers:
                return None
            declarations.append("HYObject %s = Make%s();" % (local, kind))
            arguments.append("(%s)%s" % (ptype, local) if ptype not in ("HYObject", "const HYObject") else local)
            releases.append("YObjectUnref(%s);" % local)
        elif ptype == "HYString" and i < target:
            declarations.append("HYString %s = Str(\"x\");" % local)
            arguments.append(local)
            releases.append("YStringUnref(%s);" % local)
        elif is_pointer(ptype):
            arguments.append("(%s)(void*)&gScratch" % ptype)
        else:
            declarations.append("%s %s; memset(&%s, 0, sizeof %s);" % (value_type(ptype), local, local, local))
            arguments.append(local)
    return declarations, arguments, releases


def va_list_helper(function, index, name=None):
    """A variadic function that calls function with the va_list of the
    arguments after its parameter last (none for the kinds rows)."""
    name = name or "VaCall%d" % index
    fixed = [(t, n) for t, n in function.parameters if t != "va_list"]
    parameters = ", ".join("%s p%d" % (t, i) for i, (t, _) in enumerate(fixed))
    arguments = []
    j = 0
    for t, _ in function.parameters:
        if t == "va_list":
            arguments.append("args")
        else:
            arguments.append("p%d" % j)
            j += 1
    body = ("static YResult %s(%s, int last, ...) {\n  va_list args;\n  YResult result;\n  va_start(args, last);\n"
            "  result = %s(%s);\n  va_end(args);\n  return result;\n}\n") % (name, parameters, function.name,
                                                                           ", ".join(arguments))
    return name, body


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    root = args.root
    headers = interface.headers_of(root)
    functions = interface.functions_of(root, headers)
    kinds, faults = interface.kinds_of(root, headers)
    makers = makers_of(root)
    hand = hand_rows(root)
    helpers = va_list_wrappers(root, functions)
    rows = []
    for key, kind in kinds.items():
        if kind.kind == "any" or key in hand:
            continue
        function = functions.get(kind.function)
        if function is None:
            continue
        index = next((i for i, (t, n) in enumerate(function.parameters) if n == kind.parameter), None)
        if index is None:
            continue
        made = plan(function, index, kinds, makers)
        if made is None:
            continue
        declarations, arguments, releases = made
        callee = function.name
        call_arguments = list(arguments)
        if any(t == "va_list" for t, _ in function.parameters):
            callee, body = va_list_helper(function, len(helpers))
            helpers.append(body)
            call_arguments = [a for a, (t, _) in zip(arguments, [p for p in function.parameters if p[0] != "..."])
                              if t != "va_list"] + ["0"]
        message = "NULL" if kind.message is None else '"%s"' % kind.message
        rows.append("ROW_KIND(%s, %s, %s, %s, %s result = %s(%s); %s)" % (
            function.name, kind.parameter, kind.code, message, " ".join(declarations), callee,
            ", ".join(call_arguments), " ".join(releases)))
    text = "/* Made by kind_rows.py from the kinds files: do not edit. */\n"
    # The rows in functions of at most 250 rows each (one function of them
    # all would take the compiler minutes), then RunKindRows calling them.
    chunks = [rows[i:i + 250] for i in range(0, len(rows), 250)]
    text += "#ifdef Y_KIND_ROW_HELPERS\n" + "".join(helpers) + "#else\n"
    text += "".join("static void RunKindRows%d(void) {\n%s\n}\n" % (i, "\n".join(chunk)) for i, chunk in enumerate(chunks))
    text += "static void RunKindRows(void) {\n%s}\n" % "".join("  RunKindRows%d();\n" % i for i in range(len(chunks)))
    text += "#endif\n"
    if not os.path.exists(args.output) or open(args.output, encoding="utf-8").read() != text:
        with open(args.output, "w", encoding="utf-8") as out:
            out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
