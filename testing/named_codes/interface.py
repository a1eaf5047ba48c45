"""What the interface checks read: the public functions of the headers with
their parameters and entries, the declared kinds of their object parameters
(kinds/<header id>.kinds) and the rows of the table test (<header id>.rows).

A kinds file has a line per object parameter of a public function:
    <function> <parameter> <kind> [<code> ["<message>"]]
where kind is the name of a type whose <kind>TypeOf is public (the function
refuses an object of any other type: by default with -10 "The object is not
of the expected type", else with the code and message given), or "any" (the
function takes an object of any type, as the YObject functions do).  A direct
form, which returns a value rather than a code, gives the value it returns
for another object (0 or -1) and an empty message.  '#' starts a comment.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs"))
import count_entries  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The handles that are not objects: a string is a header of its own.
NOT_OBJECTS = {"HYString", "HYCallback"}

DEFAULT_CODE = "Y_E_INVALID_ARGUMENT"
DEFAULT_MESSAGE = "The object is not of the expected type"

_DECLARATION = re.compile(r"^Y_API\s+([^;]*?)\b([A-Za-z_]\w*)\s*\(([^;]*?)\)\s*(?:Y_NOEXCEPT)?\s*;", re.S | re.M)
_OBJECT_PARAMETER = re.compile(r"^(?:const\s+)?(HY\w+)\s+(\w+)$")


def header_id(header):
    return re.sub(r"[^A-Za-z0-9_]", "_", header)


def headers_of(root):
    text = open(os.path.join(root, "cmake", "public_headers.cmake"), encoding="utf-8").read()
    block = re.search(r"set\(Y_PUBLIC_HEADERS(.*?)\)", text, re.S).group(1)
    return [line.strip() for line in block.split("\n") if line.strip().endswith(".h")]


def _strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


class Function:
    def __init__(self, header, name, result, parameters):
        self.header = header
        self.name = name
        self.result = result
        self.parameters = parameters  # [(type, name)], "..." as ("...", "")
        self.doc = None

    def object_parameters(self):
        """The parameters that are object handles: (index, type, name)."""
        found = []
        for i, (ptype, pname) in enumerate(self.parameters):
            m = _OBJECT_PARAMETER.match(ptype + " " + pname)
            if m and m.group(1) not in NOT_OBJECTS:
                found.append((i, m.group(1), pname))
        return found


def _split_parameter(text):
    text = " ".join(text.split())
    if text in ("void", ""):
        return None
    if text == "...":
        return ("...", "")
    m = re.match(r"^(.*?)(\w+)(\s*\[[^\]]*\])?$", text)
    ptype = m.group(1).strip()
    if m.group(3):
        ptype += " *"
    return (ptype, m.group(2))


def functions_of(root, headers=None):
    """Every public function, in the headers' order: name -> Function."""
    functions = {}
    for header in headers or headers_of(root):
        text = open(os.path.join(root, header), encoding="utf-8").read()
        for m in _DECLARATION.finditer(_strip_comments(text)):
            name = m.group(2)
            if name in functions:
                continue
            parameters = [p for p in (_split_parameter(x) for x in m.group(3).split(",")) if p is not None]
            functions[name] = Function(header, name, " ".join(m.group(1).split()), parameters)
        for doc, names in _entries(text):
            for name in names:
                if name in functions and functions[name].header == header:
                    functions[name].doc = doc
    return functions


def _entries(text):
    """(doc, [names]) for each documented entry, as the reference gives them
    (the docs' own reading: the first comment of a member group documents
    every member without its own)."""
    return [e for e in count_entries.entries_of(text) if e[0] is not None]


class Kind:
    def __init__(self, path, line, function, parameter, kind, code, message):
        self.path = path
        self.line = line
        self.function = function
        self.parameter = parameter
        self.kind = kind
        self.code = code
        self.message = message


def kinds_of(root, headers=None):
    """The declared kinds: (function, parameter) -> Kind, and the faults of
    the files (lines that do not parse)."""
    kinds = {}
    faults = []
    for header in headers or headers_of(root):
        path = os.path.join(root, "testing", "named_codes", "kinds", header_id(header) + ".kinds")
        if not os.path.exists(path):
            continue
        for number, line in enumerate(open(path, encoding="utf-8"), 1):
            line = line.split("#", 1)[0].strip() if not re.search(r'"[^"]*#', line) else line.strip()
            if not line:
                continue
            m = re.match(r'^(\w+)\s+(\w+)\s+(\w+)(?:\s+(-?\w+)(?:\s+"([^"]*)")?)?$', line)
            if not m:
                faults.append("%s:%d: cannot read \"%s\"" % (path, number, line))
                continue
            key = (m.group(1), m.group(2))
            if key in kinds:
                faults.append("%s:%d: %s %s declared twice" % (path, number, key[0], key[1]))
                continue
            kinds[key] = Kind(path, number, m.group(1), m.group(2), m.group(3), m.group(4) or DEFAULT_CODE,
                              m.group(5) if m.group(4) else DEFAULT_MESSAGE)
    return kinds, faults


_ROW_HEAD = re.compile(r"^\s*(ROW|ROW_QUIET|ROW_SEE|ROW_KIND|ROW_KIND_QUIET)\(\s*(\w+)\s*,\s*([^,]+?)\s*,(?:[ \t]*([^,\n]+?)\s*,)?",
                       re.M)


class Row:
    def __init__(self, path, line, macro, function, code, parameter=None):
        self.path = path
        self.line = line
        self.macro = macro
        self.function = function
        self.code = code
        self.parameter = parameter


def rows_of(root, headers=None):
    """The hand-written rows of every header's rows file."""
    rows = []
    for header in headers or headers_of(root):
        path = os.path.join(root, "testing", "named_codes", header_id(header) + ".rows")
        if not os.path.exists(path):
            continue
        text = open(path, encoding="utf-8").read()
        for m in _ROW_HEAD.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            if m.group(1) in ("ROW_KIND", "ROW_KIND_QUIET"):
                rows.append(Row(path, line, "ROW_KIND", m.group(2), (m.group(4) or "").strip(), m.group(3).strip()))
            else:
                rows.append(Row(path, line, m.group(1), m.group(2), m.group(3).strip()))
    return rows


def code_values(root):
    """Y_E_ names -> their numbers, from the core's header."""
    values = {}
    text = open(os.path.join(root, "core", "core.h"), encoding="utf-8").read()
    for m in re.finditer(r"#define\s+(Y_E_\w+)\s+\(?\s*(-\d+)\s*\)?", text):
        values[m.group(1)] = int(m.group(2))
    return values


def code_number(code, values):
    code = code.strip().strip("()")
    if re.match(r"^-?\d+$", code):
        return int(code)
    return values.get(code)
