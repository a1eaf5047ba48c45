#!/usr/bin/env python3
"""Counts the reference's entries of the public functions, header by header.

An entry is a documentation comment (/** ... */, not a member group's
"@{" or "@}" alone) that documents one function or more: the comment right
before a declaration, or the first comment of a member group ("@{" ... "@}"),
which Doxygen copies to each member without a comment of its own.  A family
is an entry that documents more than one function.  @param and @return count
the commands in the entries, and "functions with" counts the functions whose
entry has the command.

  docs/count_entries.py [--root DIR] [header ...]   (default: every header
  of cmake/public_headers.cmake, read under DIR, the current folder)
"""
import argparse
import os
import re
import sys

TOKEN = re.compile(r"/\*\*(?P<doc>.*?)\*/|/\*.*?\*/|//[^\n]*|^Y_API[^;]*?\b(?P<name>[A-Za-z_]\w*)\s*\(",
                   re.S | re.M)


def headers_of(root):
    text = open(os.path.join(root, "cmake", "public_headers.cmake"), encoding="utf-8").read()
    block = re.search(r"set\(Y_PUBLIC_HEADERS(.*?)\)", text, re.S).group(1)
    return [line.strip() for line in block.split("\n") if line.strip().endswith(".h")]


def entries_of(text):
    """The entries of a header's text, in order: [doc, [functions]], doc None
    for a function without one."""
    entries = []  # [doc, [functions]]
    pending = None  # a comment waiting for its declaration
    group = None  # the member group's first comment, once seen
    in_group = False
    for m in TOKEN.finditer(text):
        doc = m.group("doc")
        if doc is not None:
            body = doc.strip()
            if body.startswith("@{") or body.startswith("\\{"):
                in_group, group, pending = True, None, None
                body = body[2:].strip()
                if not body:
                    continue
            if body.endswith("@}") or body == "\\}":
                in_group, group, pending = False, None, None
                continue
            pending = [body, []]
            continue
        name = m.group("name")
        if name is None:
            continue
        if pending is not None:
            entries.append(pending)
            pending[1].append(name)
            if in_group and group is None:
                group = pending
            pending = None
        elif in_group and group is not None:
            group[1].append(name)
        else:
            entries.append([None, [name]])
    return entries


def count(path):
    entries = entries_of(open(path, encoding="utf-8").read())
    documented = [e for e in entries if e[0] is not None]
    functions = sum(len(e[1]) for e in entries)
    families = [e for e in documented if len(e[1]) > 1]
    return {
        "functions": functions,
        "entries": len(documented),
        "own": sum(1 for e in documented if len(e[1]) == 1),
        "families": len(families),
        "largest": max((len(e[1]) for e in families), default=0),
        "in families": sum(len(e[1]) for e in families),
        "@param": sum(e[0].count("@param") for e in documented),
        "@return": sum(e[0].count("@return") for e in documented),
        "with @param": sum(len(e[1]) for e in documented if "@param" in e[0]),
        "with @return": sum(len(e[1]) for e in documented if "@return" in e[0]),
        "undocumented": sum(len(e[1]) for e in entries if e[0] is None),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=".")
    parser.add_argument("headers", nargs="*")
    args = parser.parse_args()
    headers = args.headers or headers_of(args.root)
    keys = ["functions", "entries", "own", "families", "largest", "in families", "@param", "@return",
            "with @param", "with @return"]
    print("header".ljust(30) + "".join(k.rjust(13) for k in keys))
    total = {k: 0 for k in keys}
    for header in headers:
        c = count(os.path.join(args.root, header))
        print(header.ljust(30) + "".join(str(c[k]).rjust(13) for k in keys))
        for k in keys:
            total[k] = max(total[k], c[k]) if k == "largest" else total[k] + c[k]
    if len(headers) > 1:
        print("total".ljust(30) + "".join(str(total[k]).rjust(13) for k in keys))
    return 0


if __name__ == "__main__":
    sys.exit(main())
