"""The library's function bodies as compiled: each source of the modules run
through the preprocessor with its own compile command (compile_commands.json
of a build), so that bodies made by macros are read expanded, and a reading
of those bodies for the interface check:

  - which statement of a body first names a handle, and whether it lies in a
    branch on another value;
  - whether that statement checks the handle's kind (a kind check, a class
    record, or a call of a function that checks it first);
  - whether the body reads the handle's record: an accessor named
    "...Unchecked", a cast to a pointer, a field read through a typed handle,
    or a call of any function of the source that itself reads the record of
    that parameter without checking it (an accessor, whatever its name).
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess

SOURCE_FOLDERS = ("core", "media", "biometrics", "adapter")

# Handles that are not objects (a string is a header of its own; a callback
# is not checked) and the object handle, whose header every object has.
NOT_OBJECTS = {"HYString", "HYCallback"}

_KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "do", "else", "case", "alignof",
             "decltype", "static_assert", "noexcept", "new", "delete", "throw", "alignas", "requires"}
_LITERALS = re.compile(r'"(?:\\.|[^"\\\n])*"|(?<![\w\'])\'(?:\\.|[^\'\\\n])+\'')
_LINE_MARKER = re.compile(r'^# (\d+) "([^"]*)"[^\n]*$', re.M)
_PUBLIC = re.compile(r'extern\s+"C?"\s+[^;{}()"]*$')
_NAMED = re.compile(r"\b([A-Za-z_]\w*)\s*\(")


# ---- Preprocessing -------------------------------------------------------------------

def _preprocess_command(entry, root):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    out = [args[0]]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD") or a == entry["file"] or a.startswith("-W") or a.startswith("-fsanitize"):
            continue
        out.append(a)
    return out + ["-E", "-w", entry["file"]]


def sources_of(build, root):
    """The compile commands of the modules' sources (not their tests)."""
    commands = json.load(open(os.path.join(build, "compile_commands.json"), encoding="utf-8"))
    root = os.path.realpath(root)
    found = []
    for entry in commands:
        path = os.path.realpath(entry["file"])
        relative = os.path.relpath(path, root)
        parts = relative.split(os.sep)
        if parts[0] not in SOURCE_FOLDERS or "tests" in parts or not path.endswith(".cpp"):
            continue
        found.append((relative, entry))
    return sorted(found, key=lambda x: x[0])


def _run(entry, root):
    result = subprocess.run(_preprocess_command(entry, root), cwd=entry["directory"], capture_output=True, text=True,
                            errors="replace")
    if result.returncode != 0:
        raise RuntimeError("preprocessing %s failed: %s" % (entry["file"], result.stderr[-2000:]))
    return result.stdout


def project_chunks(text, root):
    """The parts of a preprocessed source that come from the project's own
    files (the system's headers left out), literals emptied: [(path, text)]
    with the text of each file's stretches joined."""
    root = os.path.realpath(root) + os.sep
    chunks = {}
    position = 0
    current = None
    for m in _LINE_MARKER.finditer(text):
        if current is not None:
            chunks.setdefault(current, []).append(text[position:m.start()])
        path = m.group(2)
        current = path if path.startswith(root) else None
        position = m.end()
    if current is not None:
        chunks.setdefault(current, []).append(text[position:])
    return [(os.path.relpath(path, root), _LITERALS.sub('""', "\n".join(parts))) for path, parts in chunks.items()]


def compiled_sources(build, root, jobs=None):
    """Source path (relative to root) -> [(path, text)] of its preprocessed
    project text, per file it comes from."""
    sources = sources_of(build, root)
    jobs = jobs or min(6, os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        texts = list(pool.map(lambda s: project_chunks(_run(s[1], root), root), sources))
    return {relative: chunks for (relative, _), chunks in zip(sources, texts)}


# ---- Scanning ------------------------------------------------------------------------

_OPEN = {"(": ")", "[": "]", "{": "}"}


def matching(text, i):
    """The index just past the bracket that closes the one at text[i]."""
    depth = 0
    for j in range(i, len(text)):
        c = text[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def split_top(text, separator=","):
    """text split at separators outside brackets."""
    parts, depth, start = [], 0, 0
    for j, c in enumerate(text):
        if c in "([{<" and not (c == "<" and _is_less(text, j)):
            depth += 1
        elif c in ")]}>" and not (c == ">" and (_is_greater(text, j) or depth == 0)):
            depth -= 1
        elif c == separator and depth == 0:
            parts.append(text[start:j])
            start = j + 1
    parts.append(text[start:])
    return parts


def _is_less(text, j):
    # '<' of a comparison or a shift rather than of a template argument list.
    return text[j + 1:j + 2] in ("<", "=") or text[j - 1:j] in ("<", " ")


def _is_greater(text, j):
    return text[j + 1:j + 2] in (">", "=") or text[j - 1:j] in ("-", ">", " ")


class Definition:
    def __init__(self, name, parameters, body, public):
        self.name = name
        self.parameters = parameters  # [(type, name)]
        self.body = body              # the text inside the braces
        self.public = public


def _parameters(text):
    found = []
    for part in split_top(text):
        part = " ".join(part.split("=")[0].split())
        m = re.match(r"^(.*?)\b([A-Za-z_]\w*)\s*(\[[^\]]*\])?$", part)
        if not m or not m.group(1).strip():
            found.append((part, ""))
            continue
        found.append((m.group(1).strip(), m.group(2)))
    return found


_AFTER_PARAMETERS = re.compile(r"\s*(?:const\s*)?(?:noexcept\s*(?:\([^()]*\))?\s*)?(?:->\s*[\w:<>*&\s]+?)?\s*\{")


def definitions_in(text, public_names=()):
    """Every function defined in text (the bodies of functions, not of
    lambdas or classes): [Definition], public when it is extern "C" or one
    of public_names."""
    found = []
    i = 0
    for m in _NAMED.finditer(text):
        name = m.group(1)
        if name in _KEYWORDS or m.start() < i:
            continue
        before = text[max(0, m.start() - 1):m.start()]
        if before and not (before.isspace() or before in "*&>:"):
            continue
        # A definition has a type before its name: the previous word.
        head = text[max(0, m.start() - 80):m.start()].rstrip()
        if not head or not re.search(r"[\w*&>]$", head) or re.search(r"\b(?:return|else|new|case)$", head):
            continue
        close = matching(text, m.end() - 1)
        k = _skip_space(text, close)
        if k >= len(text) or text[k] not in "{nc-":
            continue
        after = _AFTER_PARAMETERS.match(text, close)
        if not after:
            continue
        brace = after.end() - 1
        end = matching(text, brace)
        found.append(Definition(name, _parameters(text[m.end():close - 1]), text[brace + 1:end - 1],
                                name in public_names or (name.startswith("Y") and
                                _PUBLIC.search(text, max(0, m.start() - 200), m.start()) is not None)))
        i = end
    return found


# ---- Statements ----------------------------------------------------------------------

class Node:
    def __init__(self, kind, text, children=(), other=(), head=""):
        self.kind = kind          # "simple", "block", "if", "loop"
        self.text = text          # a simple statement's text
        self.head = head          # an if's or a loop's condition
        self.children = list(children)
        self.other = list(other)  # an if's else branch


def _skip_space(text, i):
    while i < len(text) and text[i].isspace():
        i += 1
    return i


def _word_at(text, i):
    m = re.match(r"[A-Za-z_]\w*", text[i:])
    return m.group(0) if m else ""


def parse_statements(text):
    nodes, i = [], 0
    while True:
        i = _skip_space(text, i)
        if i >= len(text):
            return nodes
        node, i = _statement(text, i)
        if node is not None:
            nodes.append(node)


def _statement(text, i):
    i = _skip_space(text, i)
    if i >= len(text):
        return None, i
    c = text[i]
    if c == "{":
        end = matching(text, i)
        return Node("block", "", parse_statements(text[i + 1:end - 1])), end
    if c == ";":
        return None, i + 1
    word = _word_at(text, i)
    if word in ("case", "default"):
        colon = text.find(":", i)
        while colon >= 0 and text[colon + 1:colon + 2] == ":":
            colon = text.find(":", colon + 2)
        return None, (colon + 1 if colon >= 0 else len(text))
    if word in ("if", "for", "while", "switch"):
        j = _skip_space(text, i + len(word))
        if word == "if" and text.startswith("constexpr", j):
            j = _skip_space(text, j + len("constexpr"))
        if j >= len(text) or text[j] != "(":
            return _simple(text, i)
        close = matching(text, j)
        head = text[j + 1:close - 1]
        body, k = _statement(text, close)
        children = [body] if body is not None else []
        if word != "if":
            return Node("loop", "", children, head=head), k
        k2 = _skip_space(text, k)
        other = []
        if _word_at(text, k2) == "else":
            node, k = _statement(text, k2 + 4)
            other = [node] if node is not None else []
        return Node("if", "", children, other, head=head), k
    if word == "do":
        body, k = _statement(text, i + 2)
        k = _skip_space(text, k)
        if _word_at(text, k) == "while":
            j = _skip_space(text, k + 5)
            k = matching(text, j) if j < len(text) and text[j] == "(" else j
            k = _skip_space(text, k)
            if k < len(text) and text[k] == ";":
                k += 1
        return Node("block", "", [body] if body is not None else []), k
    return _simple(text, i)


def _simple(text, i):
    j = i
    while j < len(text):
        c = text[j]
        if c in "([{":
            j = matching(text, j)
            continue
        if c == ";":
            return Node("simple", text[i:j]), j + 1
        j += 1
    return Node("simple", text[i:j]), j


# ---- What a body does with a handle ----------------------------------------------------

def names(text, p):
    return re.search(r"(?<![\w.])%s\b(?!\s*::)" % re.escape(p), text) is not None


def _null_test(head, p):
    """'p == nullptr', '!p' and the like: (is a test of p alone, is it the
    NULL side)."""
    h = " ".join(head.replace("(", " ").replace(")", " ").split())
    q = re.escape(p)
    if re.fullmatch(r"%s == (?:nullptr|NULL|0)|(?:nullptr|NULL|0) == %s|! ?%s" % (q, q, q), h):
        return True, True
    if re.fullmatch(r"%s != (?:nullptr|NULL|0)|(?:nullptr|NULL|0) != %s|%s" % (q, q, q), h):
        return True, False
    return False, False


def _returns(nodes):
    """Whether the statements end by returning."""
    while len(nodes) == 1 and nodes[0].kind == "block":
        nodes = nodes[0].children
    return bool(nodes) and nodes[-1].kind == "simple" and nodes[-1].text.lstrip().startswith("return")


def first_statement(nodes, p, conditional=False):
    """(text, conditional) of the first statement that names p, past the NULL
    checks of p; None when no statement names it.  The optional-handle form,
    'if (p != nullptr) <statement>', gives that statement, unconditional."""
    for node in nodes:
        if node.kind == "simple":
            if names(node.text, p):
                return node.text, conditional
        elif node.kind == "block":
            found = first_statement(node.children, p, conditional)
            if found:
                return found
        elif node.kind == "if":
            if names(node.head, p):
                alone, null_side = _null_test(node.head, p)
                if alone and null_side and _returns(node.children) and not node.other:
                    continue
                if alone and not null_side and not node.other:
                    found = first_statement(node.children, p, conditional)
                    if found:
                        return found
                    continue
                return node.head, conditional
            found = first_statement(node.children + node.other, p, True)
            if found:
                return found
        else:
            if names(node.head, p):
                return node.head, conditional
            found = first_statement(node.children, p, True)
            if found:
                return found
    return None


_CHECK_FORMS = (r"CheckKind<[^;]*?>\s*\(\s*\(?\s*{p}\b", r"IsKeptKind<[^;]*?>\s*\([^;]*\b{p}\b", r"IsKind<[^;]*?>\s*\(\s*\(?\s*{p}\b",
                r"ClassRecord\s*\(\s*\(?\s*{p}\b", r"CallSlot<[^;]*?>\s*\(\s*\(?\s*{p}\b",
                r"CheckTypeKind\s*\(\s*\(?\s*{p}\b", r"CheckTypeAvailable\s*\(\s*\(?\s*{p}\b",
                r"CheckInstanceOf\s*\(\s*[^,;]*\b{p}\b", r"YTypeIsInstanceByTypeOf\s*\([^;]*\b{p}\b")


def calls_with(text, p):
    """(function, argument index) for each call in text given p itself as an
    argument."""
    found = []
    for m in _NAMED.finditer(text):
        if m.group(1) in _KEYWORDS:
            continue
        close = matching(text, m.end() - 1)
        for index, argument in enumerate(split_top(text[m.end():close - 1])):
            a = argument.strip()
            while a.startswith("(") and matching(a, 0) == len(a):
                a = a[1:-1].strip()
            if a == p:
                found.append((m.group(1), index))
    return found


def is_check(text, p, checkers):
    q = re.escape(p)
    if any(re.search(form.format(p=q), text) for form in _CHECK_FORMS):
        return True
    return any(call in checkers for call in calls_with(text, p))


def reads(body, p, ptype, readers):
    """Whether body reads p's record: an unchecked accessor, a cast to a
    pointer, a field read through a typed handle, or a reader of the source."""
    q = re.escape(p)
    if re.search(r"\w+Unchecked\s*\(\s*\(?\s*%s\s*\)?\s*[,)]" % q, body):
        return True
    if re.search(r"reinterpret_cast\s*<[^;]*?\*\s*>\s*\(\s*\(?\s*%s\s*\)?\s*\)" % q, body):
        return True
    if not ptype.startswith("HYObject") and re.search(r"(?<![\w.])%s\s*->\s*(?!header\b)\w" % q, body):
        return True
    return any(call in readers for call in calls_with(body, p))


def handle_parameters(definition):
    return [(i, t, n) for i, (t, n) in enumerate(definition.parameters)
            if n and re.fullmatch(r"(?:const\s+)?(HY\w+)", t) and t.split()[-1] not in NOT_OBJECTS]


class Use:
    """What one function does with one handle parameter, read once."""
    def __init__(self, d, index, ptype, p):
        self.key = (d.name, index)
        first = first_statement(parse_statements(d.body), p)
        self.first_calls = []
        self.checks_first = False
        if first is not None and not first[1]:
            self.checks_first = is_check(first[0], p, ())
            self.first_calls = calls_with(first[0], p)
        self.reads_directly = reads(d.body, p, ptype, ())
        self.calls = calls_with(d.body, p)


def uses_of(definitions, public=False):
    return [Use(d, index, ptype, p) for d in definitions if d.public == public
            for index, ptype, p in handle_parameters(d)]


def classify(uses, readers=(), checkers=()):
    """The functions that read the record of a handle parameter without
    checking it first (readers) and those that check it first (checkers):
    sets of (name, parameter index), grown from the given ones."""
    readers, checkers = set(readers), set(checkers)
    changed = True
    while changed:
        changed = False
        for use in uses:
            checked = use.checks_first or any(c in checkers for c in use.first_calls)
            if checked and use.key not in checkers:
                checkers.add(use.key)
                changed = True
            if not checked and use.key not in readers and (
                    use.reads_directly or any(c in readers for c in use.calls)):
                readers.add(use.key)
                changed = True
    return readers, checkers
