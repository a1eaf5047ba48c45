#!/usr/bin/env python3
"""The token streams that Python's json module reads from the test_parsing
files of a JSON test suite, for the JSON reader's suite test to compare with.

    json_reference.py SUITE_DIR OUTPUT

Writes one line per file, "F <name>", and for the files that must be
accepted (y_) one line per token, "T <kind> <text>" (the kind numbers of
Y_JSON_TOKEN; the text as hexadecimal UTF-16 units, "=" when empty, "-" for none), then "E".
Numbers keep their text as written, objects their member order and duplicate
names."""
import json
import os
import sys

START_OBJECT, START_ARRAY, PROPERTY_NAME = 1, 2, 4
INTEGER, FLOAT, STRING, BOOLEAN, NULL = 7, 8, 9, 10, 11
END_OBJECT, END_ARRAY = 13, 14


class Number:
    def __init__(self, kind, text):
        self.kind, self.text = kind, text


class Pairs(list):
    pass


def units(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return "".join("%04x" % int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2))


def tokens(value, out):
    # An explicit stack: the suite's deepest y_ file is shallow, but nothing
    # here depends on that.
    stack = [value]
    while stack:
        item = stack.pop()
        if isinstance(item, tuple):
            out.append(item)
        elif isinstance(item, Pairs):
            out.append((START_OBJECT, None))
            rest = []
            for name, member in item:
                rest.append((PROPERTY_NAME, name))
                rest.append(member)
            rest.append((END_OBJECT, None))
            stack.extend(reversed(rest))
        elif isinstance(item, list):
            out.append((START_ARRAY, None))
            stack.extend(reversed(item + [(END_ARRAY, None)]))
        elif isinstance(item, Number):
            out.append((item.kind, item.text))
        elif isinstance(item, str):
            out.append((STRING, item))
        elif item is True or item is False:
            out.append((BOOLEAN, "true" if item else "false"))
        elif item is None:
            out.append((NULL, None))
        else:
            raise TypeError(repr(item))


def main():
    suite, output = sys.argv[1], sys.argv[2]
    lines = []
    for name in sorted(os.listdir(suite)):
        if not name.endswith(".json"):
            continue
        lines.append("F " + name)
        if not name.startswith("y_"):
            continue
        with open(os.path.join(suite, name), "rb") as f:
            data = f.read()
        value = json.loads(data,
                           parse_int=lambda t: Number(INTEGER, t),
                           parse_float=lambda t: Number(FLOAT, t),
                           parse_constant=lambda t: Number(FLOAT, t),
                           object_pairs_hook=Pairs)
        out = []
        tokens(value, out)
        for kind, text in out:
            lines.append("T %d %s" % (kind, "-" if text is None else (units(text) or "=")))
        lines.append("E")
    with open(output, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
