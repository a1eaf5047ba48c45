#!/usr/bin/env python3
"""Writes the call table of the fuzz target fuzz_calls (calls.cpp): one entry
per public function of the headers, keyed by the function's name, whose
thunk draws each argument from the target's pool (objects of every kind,
NULL and the calls' own results), its value tables and its scratch blocks,
calls the function and keeps what it hands out.

A function is left out of the table when a C caller may call it only under
a contract the target cannot keep, or when its effects reach outside the
process; the rules below give each its reason, and the table's file lists
every function left out with it.  Also written: the dictionary of the names
for libFuzzer, and the names of the table's functions and type functions in
its order, for the program that writes the target's inputs.

  call_table.py --root SOURCE --output FILE --dictionary FILE --names FILE
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing", "named_codes"))
import interface  # noqa: E402

# (pattern on the name, reason): the first that matches leaves the function out.
NAME_RULES = [
    (r"^YCore(Start|Stop|Shutdown|Init|Thread)", "the core's start and stop: the target runs inside one start"),
    (r"Unref|Dispose|Free|Uninit|Destroy|KeepError$",
     "gives back a reference or a block: the pool's references are the pool's own"),
    (r"Init(?!ial)", "initialises an object or a structure in place: a live one would be overwritten"),
    (r"^YMemory", "works on raw memory blocks the caller allocates and frees"),
    (r"DefineType$|Define$|^YTypeRegist|Register|^YTypeCreate|^YTypeInitialize",
     "defines or registers types: called by the registry, or with a type record the caller writes"),
    (r"File(?!Filter|Extension)|Directory|^YPath|Environment|Temp(?!late)",
     "reads or writes files, folders or the environment"),
    (r"Socket|Dll|Process(?!or)|Plugin|^YModule(?!Of)|ModuleTypes|CallStackAddModule|CallStackRemoveModule",
     "opens sockets, loads modules or plug-ins, or starts processes"),
    (r"Thread|Sleep|Wait|^YTls|Synchronized|^YSync", "starts threads, sleeps, waits or works on per-thread slots"),
    (r"Console|^YDebug|DebugOutput|Trace", "writes to the console, the debug output or the trace's files"),
    (r"^YErrorAddSuppressedHandler|^YErrorRemoveSuppressedHandler|^YErrorSuppressed",
     "installs a process-wide handler procedure"),
    (r"^YStringAdopt|InHeader", "takes a block or a header the caller allocates and keeps"),
    (r"SaveToAllocatedMemory|AllocatedMemory", "hands out a block the caller frees"),
    (r"^YBufferCreateFromPtr(Ex)?$", "may be asked to free the caller's block, which the target allocates as its own"),
    (r"^YCallback", "callbacks are not objects: the target makes none (the main page says so)"),
    (r"^YEvent", "works on an event or the callback list of an event the caller holds"),
    (r"^YWeakReference", "works on a weak reference's shared block, which the caller holds"),
    (r"^YStopwatch", "reads the clock: results that differ from run to run"),
]

# Parameter types that are structures the caller holds and initialises (the
# function works on the caller's own memory), or that receive parts the
# caller must free with a function of their own.
CALLER_STRUCTURES = re.compile(
    r"^(const\s+)?(struct\s+)?(YStringBuilder|YList|YStack|YEvent|YCriticalSection|YRWLock|YWeakReference\w*|"
    r"YStringHeader|YCallStackEntry_|YNameValuePair|YKeyValuePair|YNameStringPair|Y\w*Info[AW]|Y\w*Config|"
    r"Y\w*MatchDetails\w*|YMatchDetails\w*|YStringBuilder_|YStream_|YCallback_|YMemberInfo_?|YMemberInfo|"
    r"YConstValue|YEnumConstant|Y_JSON_TOKEN|YConfigReaderState|YTraceSourceOperation)\s*\*")

# Handles that are not objects of the pool.
NOT_POOLED = {"HYCallback", "HYTls", "HYDll", "HYProcess", "HYThread", "HYStopwatch"}

# The slot functions of the object and string types, whose slot receives a
# handle: the target gives them a handle's slot and keeps what it receives.
SLOT_KEEPERS = {"YObjectParseValue": "a.KeepSlot", "YStringParseValue": "a.KeepStringSlot"}

VALUE_FLOATS = {"YSingle", "YDouble", "float", "double"}


def parameter_doc(function, name):
    """The text of a parameter's @param entry."""
    if function.doc is None:
        return ""
    m = re.search(r"@param(?:\[[^\]]*\])?\s+" + re.escape(name) + r"\b(.*?)(?=@param|@return|$)", function.doc, re.S)
    return m.group(1) if m else ""


def handle_type(ptype):
    m = re.match(r"^(?:const\s+)?(HY\w+)$", ptype)
    return m.group(1) if m else None


def handle_out_type(ptype):
    m = re.match(r"^(HY\w+)\s*\*$", ptype)
    return m.group(1) if m else None


def excluded(function):
    """The reason a function is left out, or None."""
    for pattern, reason in NAME_RULES:
        if re.search(pattern, function.name):
            return reason
    names = [n for _, n in function.parameters]
    # The slot functions of the primitive types hold no reference: those
    # stay (their slots are aligned blocks of the type).
    primitive = re.match(r"^Y(U?Int(8|16|32|64)|Boolean|Single|Double|S?SizeType|AChar|WChar|Result)[A-Z]", function.name)
    if function.name not in SLOT_KEEPERS and not primitive and \
            any(re.match(r"^(src|dst)?[vV]alues?Size$", n) for n in names):
        return ("writes or reads a value of a type the caller names through its slot, which holds a reference "
                "the caller disposes with that type's DisposeValue")
    for ptype, pname in function.parameters:
        if pname == "pParam" and ptype in ("void*", "const void*") and \
                not any(handle_type(t) for t, _ in function.parameters):
            return "a procedure of a callback, which reads its pParam as the structure its registrar gave"
        if re.match(r"^owns|^isOwn", pname) or ptype == "YMemoryType":
            return "may be asked to free the caller's block, which the target allocates as its own"
        if ptype in ("...", "va_list"):
            return "takes an argument list that must match its format or kind"
        if CALLER_STRUCTURES.match(ptype):
            return "works on a structure the caller holds, initialises or frees (%s)" % ptype
        base = handle_type(ptype) or handle_out_type(ptype)
        if base in NOT_POOLED and base != "HYCallback":
            return "takes a %s, which the target does not make" % base
        if base == "HYCallback" and ptype.endswith("*"):
            return "hands out a callback: callbacks are not objects, and the target makes none"
        if ptype.count("*") >= 2 and not (ptype.startswith("void*") and "Ptr" in function.name) and \
                not ptype.startswith("const"):
            return "hands out a block or an array the caller frees (%s)" % ptype
    if function.result not in ("YResult", "YBoolean", "YInt32", "YUInt32", "YSingle", "YDouble", "YAChar", "YWChar",
                               "YTypeCode", "YSizeType", "YUInt8", "void"):
        return "returns a %s the caller keeps or frees" % function.result
    return None


def argument(function, index, ptype, pname, post):
    """The expression for one argument; post collects what follows the call."""
    local = "v%d" % index
    base = handle_type(ptype)
    if base is not None:
        if base == "HYString":
            return "a.String()"
        if base == "HYCallback":
            return "nullptr"
        return "reinterpret_cast<%s>(a.Object())" % ptype
    out = handle_out_type(ptype)
    if out is not None:
        doc = parameter_doc(function, pname)
        array = pname.startswith("arh")
        if out == "HYString":
            if array:
                post.insert(0, "HYString %s[kSlots] = {};" % local)
                post.append("a.KeepStrings(%s);" % local)
                return "a.MaybeNull(%s)" % local
            post.insert(0, "HYString %s = nullptr;" % local)
            post.append("a.KeepString(%s);" % local)
            return "a.MaybeNull(&%s)" % local
        lent = bool(re.search(r"\blent\b|not to\s+be\s+released|does not\s+release|borrowed|NoRef", doc + function.name)
                    or re.search(r"^Lends\b|releases\s+nothing", function.doc or ""))
        conditional = "unless flags" in doc and "YT_ADD_RETURNS_REFERENCE" in doc
        if array:
            post.insert(0, "HYObject %s[kSlots] = {};" % local)
            post.append("a.KeepObjects(%s);" % local)
            return "reinterpret_cast<%s>(a.MaybeNull(%s))" % (ptype, local)
        post.insert(0, "HYObject %s = nullptr;" % local)
        if conditional:
            flags = next(n for t, n in function.parameters if n == "flags")
            post.append("if ((%s & YT_ADD_RETURNS_REFERENCE) != 0) a.Keep(%s); else a.KeepLent(%s);" %
                        ("f_" + flags, local, local))
        elif lent:
            post.append("a.KeepLent(%s);" % local)
        else:
            post.append("a.Keep(%s);" % local)
        return "reinterpret_cast<%s>(a.MaybeNull(&%s))" % (ptype, local)
    if ptype == "YTypeOfProc":
        return "a.TypeOf(kTypeOfs, CountOf(kTypeOfs))"
    if ptype.endswith("Proc") or ptype.endswith("Proc*"):
        return "nullptr"
    if ptype in ("const YAChar*",):
        return "a.TextA()"
    if ptype in ("const YWChar*",):
        return "a.TextW()"
    if ptype == "const YAChar* const*":
        return "a.TextsA()"
    if ptype == "const YWChar* const*":
        return "a.TextsW()"
    if ptype in ("const HYObject*",):
        return "a.Objects()"
    if ptype in ("const HYString*",):
        return "a.Strings()"
    if re.match(r"^const\s+HY\w+\s*\*$", ptype):
        return "reinterpret_cast<%s>(a.Objects())" % ptype
    if ptype in ("const void*", "const YUInt8*", "const YInt8*"):
        return "static_cast<%s>(a.Bytes())" % ptype
    if ptype.startswith("const") and ptype.endswith("**"):
        return "static_cast<%s>(a.Writable())" % ptype
    if ptype.startswith("const") and ptype.endswith("*"):
        return "static_cast<%s>(a.Zeros())" % ptype
    if function.name in SLOT_KEEPERS and pname == "pValue":
        kind = "HYString" if "String" in SLOT_KEEPERS[function.name] else "HYObject"
        post.insert(0, "%s %s = nullptr;" % (kind, local))
        post.append("%s(%s);" % (SLOT_KEEPERS[function.name].replace("Slot", ""), local))
        return "static_cast<void*>(a.MaybeNull(&%s))" % local
    if ptype == "YAttributes":
        return "a.Attributes()"
    if ptype in ("void*", "YUInt8*", "YInt8*", "YAChar*") and not re.search(r"[vV]alue", pname):
        return "static_cast<%s>(a.WritableBytes())" % ptype
    if ptype.endswith("*"):
        return "static_cast<%s>(a.Writable())" % ptype
    if ptype in VALUE_FLOATS:
        return "a.Float<%s>()" % ptype
    if ptype == "YBoolean":
        return "a.Boolean()"
    if pname == "flags":
        post.insert(0, "%s f_flags = a.Value<%s>();" % (ptype, ptype))
        return "f_flags"
    if ptype == "YSizeType" or ptype.startswith("YUInt") or ptype.startswith("unsigned"):
        return "a.Count<%s>()" % ptype
    return "a.Value<%s>()" % ptype


def thunk(function):
    post = []
    arguments = [argument(function, i, t, n, post) for i, (t, n) in enumerate(function.parameters)]
    declarations = [p for p in post if p.startswith(("HYObject ", "HYString ")) or " f_flags = " in p]
    after = [p for p in post if p not in declarations]
    call = "%s(%s)" % (function.name, ", ".join(arguments))
    # The arguments are drawn in parameter order (C++ leaves the order of a
    # call's arguments open): each into a local first.
    locals_ = []
    call_arguments = []
    for i, (expression, (ptype, _)) in enumerate(zip(arguments, function.parameters)):
        if expression.startswith("f_") or expression == "nullptr":
            call_arguments.append(expression)
            continue
        locals_.append("auto a%d = %s;" % (i, expression))
        call_arguments.append("a%d" % i)
    call = "%s(%s)" % (function.name, ", ".join(call_arguments))
    if function.result == "YResult":
        body = "a.Result(%s);" % call
    elif function.result == "void":
        body = "%s;" % call
    else:
        body = "(void)%s;" % call
    if function.name in ("YObjectRef", "YObjectWeakRef"):
        body = "YResult r = %s; a.Result(r); if (r > 0) a.KeepAgain(a0);" % call
    return "void Call_%s([[maybe_unused]] Args& a) {\n  %s\n}\n" % (
        function.name, "\n  ".join(declarations + locals_ + [body] + after))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--dictionary", required=True)
    parser.add_argument("--names", required=True)
    args = parser.parse_args()
    functions = interface.functions_of(args.root)
    kept = []
    left = []
    for name in sorted(functions):
        function = functions[name]
        reason = excluded(function)
        if reason is None:
            kept.append(function)
        else:
            left.append((name, reason))
    type_ofs = [f.name for f in kept if f.name.endswith("TypeOf") and [t for t, _ in f.parameters] == ["HYType*"]]
    text = "/* Made by call_table.py from the public headers: do not edit. */\n"
    text += "/* Left out of the table, each with its reason:\n"
    text += "".join(" *   %s: %s\n" % (name, reason.replace("*/", "* /")) for name, reason in left)
    text += " */\n"
    text += "const YTypeOfProc kTypeOfs[] = {\n"
    text += "".join("    %s,\n" % name for name in type_ofs)
    text += "};\n"
    text += "".join(thunk(f) for f in kept)
    text += "const CallEntry kCalls[] = {\n"
    text += "".join("    {\"%s\", Call_%s},\n" % (f.name, f.name) for f in kept)
    text += "};\n"
    if not os.path.exists(args.output) or open(args.output, encoding="utf-8").read() != text:
        with open(args.output, "w", encoding="utf-8") as out:
            out.write(text)
    dictionary = "".join("\"%s \"\n" % f.name for f in kept)
    if not os.path.exists(args.dictionary) or open(args.dictionary, encoding="utf-8").read() != dictionary:
        with open(args.dictionary, "w", encoding="utf-8") as out:
            out.write(dictionary)
    names = "/* Made by call_table.py from the public headers: do not edit. */\n"
    names += "const char* const kCallNames[] = {\n" + "".join("    \"%s\",\n" % f.name for f in kept) + "};\n"
    names += "const char* const kCallTypeOfNames[] = {\n" + "".join("    \"%s\",\n" % n for n in type_ofs) + "};\n"
    if not os.path.exists(args.names) or open(args.names, encoding="utf-8").read() != names:
        with open(args.names, "w", encoding="utf-8") as out:
            out.write(names)
    print("call_table.py: %d functions in the table, %d left out" % (len(kept), len(left)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
