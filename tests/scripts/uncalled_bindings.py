#!/usr/bin/env python3
"""Keeps the README's list of host bindings that nothing calls whole and true: fails when a binding
that nothing calls is missing from it, or when it names one that something calls (or no binding).

  uncalled_bindings.py [--list] ROOT

ROOT is the project folder. The bindings are the functions and methods declared in the binding
headers: the headers under plugin/host/binding, plugin/host/model and plugin/host/events. A binding
is named "Class::method" after the innermost class that declares it, or by its bare name outside a
class; overloads count as one. Constructors and destructors are no bindings, but they run only
where something names their class (below).

What counts as a caller. The search is token-level, over every .h, .cpp and .S file under plugin/
(comments, strings and preprocessor lines removed; a macro's body stays, as a statement of its
own). An occurrence of a name is a use, except where a function is declared or defined (the name
before the first "(" of a namespace- or class-scope statement), inside a `using` statement, as a
qualifier (before "::") and inside the operand of sizeof, alignof, offsetof, decltype or
static_assert. A use counts for:
  - Class::method written `Class::method` (also `ns::Class::method`, or through `using A = Class`),
    or unqualified inside Class's body or the body of one of Class's members; a use of a base
    class's method counts for the same-named method of a derived class too (it may dispatch there);
  - Class::method, when not static, written `.method` or `->method`: on an object whose one
    declaration in the file (else in the headers it includes) names its type (`T x`, `T* x`,
    `T& x`, or `X<T> x` whose "->" reaches a T), for that type only, so `p.get()` on a standard
    smart pointer is no call of a binding's `get`; on any other object (an expression, `auto`, a
    template parameter, a name declared with two types), for every class declaring that method
    whose header some source file compiles together with the file;
  - the function `name` outside a class written unqualified, `::name` or `ns::name`, except in a
    file that has a file-local function or variable of that name (an anonymous namespace or
    `static`), where the name means the local one;
  - a class's constructors and destructor, wherever the class's name is used.
Taking a function's address (a table slot, a hook address) counts like a call. A use counts only
where it runs: not in the body of the binding itself, nor in the body of a binding that nothing
calls, nor in a file-local function or variable that nothing which runs uses, nor in a constructor
or destructor of a class that nothing which runs names (so a table of slots that only an uncalled
binding hands out leaves its slots uncalled). Anything else under plugin/ counts as running. A
header outside the binding headers that declares a free function under a binding's name makes the
run fail: the uses of the two could not be told apart.

The README list is the backticked names of two items of its section "What the system does not
do": the one that begins "Built but never reached" and the one that begins "Host bindings built
but never reached". A name is `Class::method`, `function` (a namespace prefix such as `host::` is
dropped), or `Class` for every binding of that class, each of which must then be uncalled. The
list may also name a function that another header under plugin/ declares; it must be uncalled
too. Backticked texts that are no names (paths, file names) are ignored.

Ends with status 1, naming them, when the README's list and the bindings that nothing calls differ
in either direction; with --list prints the bindings that nothing calls and ends with 0.
"""
import glob
import os
import re
import sys

BINDING_FOLDERS = ("plugin/host/binding/", "plugin/host/model/", "plugin/host/events/")
ITEM_STARTS = ("Built but never reached", "Host bindings built but never reached")
KEYWORDS = set("""alignas alignof asm auto bool break case catch char class const constexpr const_cast
continue decltype default delete do double dynamic_cast else enum explicit extern false float for friend
goto if inline int long mutable namespace new noexcept nullptr operator override private protected public
reinterpret_cast return short signed sizeof static static_assert static_cast struct switch template
this throw true try typedef typeid typename union unsigned using virtual void volatile while""".split())
UNEVALUATED = {"sizeof", "alignof", "offsetof", "decltype", "static_assert"}
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.]*|\S")
IDENT = re.compile(r"[A-Za-z_]\w*$")
NAME = re.compile(r"(?:[A-Za-z_]\w*::)*[A-Za-z_]\w*$")
ALIVE = "alive"


def without_directives(text):
    """Preprocessor lines removed; a macro's body stays, as a statement of its own."""
    lines = []
    for line in text.replace("\\\n", " ").split("\n"):
        directive = re.match(r"[ \t]*#[ \t]*(\w*)", line)
        if not directive:
            lines.append(line)
        elif directive.group(1) == "define":
            lines.append("; " + re.sub(r"[ \t]*#[ \t]*define[ \t]+\w+(?:\([^)]*\))?", "", line, count=1) + " ;")
        else:
            lines.append("")
    return "\n".join(lines)


def tokens_of(text, assembly):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    if assembly:
        # An assembly file names C functions with their decoration: _name, @name@8.
        text = re.sub(r"^[ \t]*#[^\n]*", " ", text, flags=re.M)
        text = re.sub(r'"[^"\n]*"', " ", text)
        text = re.sub(r"(?<![\w@])[_@]([A-Za-z]\w*)(?:@\d+)?", r" \1 ", text)
    else:
        text = without_directives(text)
        text = re.sub(r'"(?:\\.|[^"\\\n])*"', ' "" ', text)
        text = re.sub(r"'(?:\\.|[^'\\\n])+'", " 0 ", text)
    return TOKEN.findall(text)


def closing(toks, i, open_="(", close=")"):
    """The index after the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(toks)):
        depth += toks[j] == open_
        depth -= toks[j] == close
        if depth == 0:
            return j + 1
    return len(toks)


def skip_template(stmt):
    """The index after a leading `template <...>`."""
    return closing(stmt, 1, "<", ">") if stmt[:2] == ["template", "<"] else 0


def declared_function(stmt):
    """(qualifier chain, name, static, index of the name) of the function a namespace- or
    class-scope statement declares or defines, else None. A destructor's name is "~Class"."""
    if not stmt or stmt[0] in ("using", "typedef", "friend", "namespace", "static_assert", "enum"):
        return None
    k = i = skip_template(stmt)
    while i < len(stmt):
        if stmt[i] in ("=", "{"):
            return None
        if stmt[i] != "(":
            i += 1
            continue
        name = stmt[i - 1] if i > k else ""
        if name.isupper():
            k = i = closing(stmt, i)  # a macro before the declaration, invoked without its ";"
            continue
        if not IDENT.match(name) or name in KEYWORDS or name.startswith("__") or stmt[i - 2:i - 1] == ["operator"]:
            return None
        if stmt[i + 1:i + 2] == ["*"]:
            return None  # a pointer to a function
        tilde = stmt[i - 2:i - 1] == ["~"]
        chain, j = [], i - 3 if tilde else i - 2
        while j >= k + 1 and stmt[j] == "::" and IDENT.match(stmt[j - 1]):
            chain.insert(0, stmt[j - 1])
            j -= 2
        return chain, ("~" if tilde else "") + name, "static" in stmt[k:i], i - 1
    return None


def declared_variable(stmt):
    """The name of the variable a namespace-scope statement declares, else None."""
    k = skip_template(stmt)
    if not stmt[k:] or stmt[k] in ("using", "typedef", "struct", "class", "union", "enum", "namespace",
                                    "extern", "static_assert", "friend", "template"):
        return None
    head = []
    for t in stmt[k:]:
        if t in ("=", "[", "(", "{", ":"):
            break
        head.append(t)
    return head[-1] if len(head) >= 2 and IDENT.match(head[-1]) and head[-1] not in KEYWORDS else None


def class_head(stmt):
    """(name, base names) of a class definition's head, else None."""
    k = skip_template(stmt)
    if k >= len(stmt) or stmt[k] not in ("struct", "class", "union"):
        return None
    rest = stmt[k + 1:]
    if rest[:1] == ["alignas"]:
        rest = rest[closing(rest, 1):]
    if "(" in rest or not rest or not IDENT.match(rest[0]):
        return None
    bases = set()
    if ":" in rest:
        bases = {t for t in rest[rest.index(":") + 1:] if IDENT.match(t) and t not in KEYWORDS}
    return rest[0], bases


class Scan:
    """What one file declares and uses. A use is [name, how, qualifier, enclosing class, context]:
    how is "q" (after `::`), "m" (after `.` or `->`) or "u"; the context is the key of the function,
    file-local variable or class lifecycle whose body or initialiser holds the use, or ALIVE."""

    def __init__(self, path, text):
        self.path = path
        self.includes = re.findall(r'^\s*#\s*include\s+"(plugin/[^"]+)"', text, flags=re.M)
        self.functions = []   # (class or None, name, static)
        self.locals = set()   # file-local functions and variables
        self.namespaces = set()
        self.classes = set()
        self.bases = {}
        self.aliases = {}     # `using Alias = ns::Class;`
        self.types = {}       # object name -> the (".", "->") types its declarations name
        self.template_params = set()
        self.uses = []
        toks = tokens_of(text, path.endswith(".S"))
        for i, t in enumerate(toks):
            if IDENT.match(t):
                for name, pair in self._declares(toks, i).items():
                    self.types.setdefault(name, set()).add(pair)
        self._walk(toks, path.endswith(".cpp"))

    @staticmethod
    def _declares(toks, i):
        """{name: (type for ".", type for "->")} when the identifier at i is declared there as an
        object of a named type: `T x`, `T* x`, `T& x`, or `X<T> x` (whose "->" reaches a T)."""
        if toks[i + 1:i + 2] not in (["="], [";"], [","], [")"], ["{"], ["["], ["("], [":"]):
            return {}
        j = i - 1
        while j >= 0 and toks[j] in ("*", "&", "const"):
            j -= 1
        inner = None
        if j >= 0 and toks[j] == ">":
            depth, end = 0, j
            while j >= 0:
                depth += (toks[j] == ">") - (toks[j] == "<")
                j -= 1
                if depth == 0:
                    break
            args = [t for t in toks[j + 2:end] if t not in ("const", "*", "&")]
            first = args[:args.index(",")] if "," in args else args
            inner = first[-1] if first and IDENT.match(first[-1]) else ""
        if j < 0 or not IDENT.match(toks[j]) or toks[j] in KEYWORDS - {"auto"} or toks[j] in ("return", "goto"):
            return {}
        outer = "" if toks[j] == "auto" else toks[j]
        return {toks[i]: (outer, outer if inner is None else inner)}

    def _walk(self, toks, source):
        # A scope is (kind, enclosing class, context, anonymous): kind "ns", "class" or "body".
        scopes = [("ns", None, ALIVE, False)]
        start, first_use, in_using, unevaluated_until, names_at = 0, 0, False, 0, {}
        for i, t in enumerate(toks):
            kind, cls, ctx, anonymous = scopes[-1]
            if t == "using" and i == start:
                in_using = True
            if t in ("typename", "class") and i >= 1 and toks[i - 1] in ("<", ",") and IDENT.match(toks[i + 1]):
                self.template_params.add(toks[i + 1])
            if t in UNEVALUATED and toks[i + 1:i + 2] == ["("]:
                unevaluated_until = max(unevaluated_until, closing(toks, i + 1))
            access = (kind == "class" and t == ":" and i == start + 1
                      and toks[start] in ("public", "private", "protected"))
            if t not in (";", "{", "}") and not access:
                if (IDENT.match(t) and t not in KEYWORDS and not in_using and i >= unevaluated_until
                        and toks[i + 1:i + 2] != ["::"]):
                    prev = toks[i - 1] if i else ""
                    how = "q" if prev == "::" else "m" if prev in (".", "->") else "u"
                    qual = toks[i - 2] if how == "q" and IDENT.match(toks[i - 2]) else ""
                    if how == "m":
                        # The object, when it is a name: its declared type decides (below).
                        obj = toks[i - 2] if i >= 2 else ""
                        holder = cls if obj == "this" else obj if IDENT.match(obj) else ""
                        qual = (holder, prev == "->", obj == "this")
                    names_at[i] = len(self.uses)
                    self.uses.append([t, how, qual, cls, ctx])
                continue
            stmt = toks[start:i]
            body_ctx, pushed = ctx, None
            if (t == ";" and len(stmt) >= 4 and stmt[0] == "using" and stmt[2] == "=" and IDENT.match(stmt[-1])
                    and all(IDENT.match(x) or x == "::" for x in stmt[3:])):
                self.aliases[stmt[1]] = stmt[-1]
            if kind in ("ns", "class") and t == ";" and stmt[skip_template(stmt):][:1] in (["struct"], ["class"]):
                for u in self.uses[first_use:]:
                    u[0] = None  # a declaration of a class names it without using it
            elif kind in ("ns", "class") and t in (";", "{"):
                found = declared_function(stmt)
                if found is not None:
                    chain, name, static, at = found
                    owner = chain[-1] if chain else (cls if kind == "class" else None)
                    if owner in self.namespaces:
                        owner = None
                    if owner is not None and name in (owner, "~" + owner):
                        body_ctx = ("new", owner)
                    elif source and kind == "ns" and owner is None and (anonymous or static):
                        self.locals.add(name)
                        body_ctx = ("local", self.path, name)
                    else:
                        self.functions.append((owner, name, static))
                        body_ctx = (owner, name)
                    if start + at in names_at:
                        self.uses[names_at[start + at]][0] = None  # the declared name: no use
                    if t == "{":
                        pushed = ("body", owner, body_ctx, False)
                elif kind == "ns" and source and (anonymous or "static" in stmt) and declared_variable(stmt):
                    name = declared_variable(stmt)
                    self.locals.add(name)
                    body_ctx = ("local", self.path, name)
                for u in self.uses[first_use:]:
                    u[4] = body_ctx
            if t == "{" and pushed is None:
                head = class_head(stmt) if kind in ("ns", "class") else None
                if kind == "ns" and "namespace" in stmt:
                    names = [s for s in stmt if IDENT.match(s) and s not in KEYWORDS]
                    self.namespaces.update(names)
                    pushed = ("ns", None, ALIVE, anonymous or not names)
                elif kind == "ns" and stmt[:1] == ["extern"]:
                    pushed = ("ns", None, ALIVE, anonymous)
                elif head is not None:
                    self.classes.add(head[0])
                    self.bases.setdefault(head[0], set()).update(head[1])
                    for u in self.uses[first_use:]:
                        # The class's own name is no use; its bases are built with it.
                        u[0], u[4] = (None if u[0] == head[0] else u[0]), ("new", head[0])
                    pushed = ("class", head[0], ALIVE, False)
                else:
                    pushed = ("body", cls, body_ctx, False)
            if pushed is not None:
                scopes.append(pushed)
            elif t == "}" and len(scopes) > 1:
                scopes.pop()
            start, first_use, in_using = i + 1, len(self.uses), False
        self.uses = [u for u in self.uses if u[0] is not None]


def scan_tree(root):
    scans = {}
    for path in sorted(glob.glob(os.path.join(root, "plugin", "**", "*"), recursive=True)):
        if path.endswith((".h", ".cpp", ".S")):
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                scans[rel] = Scan(rel, f.read())
    return scans


def check(root, names):
    """(the bindings and named functions that nothing calls, every binding, the named ones,
    problems) for the README's names."""
    scans = scan_tree(root)
    headers = {p for p in scans if p.startswith(BINDING_FOLDERS) and p.endswith(".h")}
    namespaces = set().union(*(s.namespaces for s in scans.values()))
    classes = set().union(*(s.classes for s in scans.values()))
    aliases = {a: c for s in scans.values() for a, c in s.aliases.items()}
    bindings, declared = {}, set()  # key -> static; every function a header declares
    for path, scan in scans.items():
        if path.endswith(".h"):
            for owner, name, static in scan.functions:
                declared.add((owner, name))
                if path in headers:
                    bindings[(owner, name)] = bindings.get((owner, name), True) and static
    frees = {name for owner, name in bindings if owner is None}
    problems, listed = [], set()
    for name in names:
        parts = name.split("::")
        while len(parts) > 1 and parts[0] in namespaces:
            parts = parts[1:]
        if len(parts) == 2:
            keys = {(parts[0], parts[1])}
        else:
            keys = {k for k in bindings if k[0] == parts[0]} or {(None, parts[0])}
        if not keys <= declared:
            problems.append(f"the README names {name}, which no header under plugin/ declares")
        listed |= keys & declared
    tracked = set(bindings) | listed
    methods = {}  # name -> {class: headers declaring that method of it}, over every header
    for path, scan in scans.items():
        if path.endswith(".h"):
            for owner, name, static in scan.functions:
                if owner is None and name in frees and path not in headers:
                    problems.append(f"{path} declares another {name}: its uses cannot be told from the binding's")
                if owner is not None and not static:
                    methods.setdefault(name, {}).setdefault(owner, set()).add(path)

    bases = {}
    for s in scans.values():
        for c, b in s.bases.items():
            bases.setdefault(c, set()).update(b)
    ancestry, derived = {}, {}
    for c in bases:
        seen, todo = set(), [c]
        while todo:
            a = todo.pop()
            if a not in seen:
                seen.add(a)
                todo.extend(bases.get(a, ()))
        ancestry[c] = seen
        for a in seen - {c}:
            derived.setdefault(a, set()).add(c)

    # What a file's code is compiled with: every file of each source file that includes it (a
    # header's template sees the classes of the source files that use it).
    visible = {}
    for path, scan in scans.items():
        if path.endswith(".cpp"):
            seen, todo = {path}, list(scan.includes)
            while todo:
                h = todo.pop()
                if h not in seen and h in scans:
                    seen.add(h)
                    todo.extend(scans[h].includes)
            for f in seen:
                visible.setdefault(f, set()).update(seen)
    included = {}
    for path, scan in scans.items():
        seen, todo = set(), list(scan.includes)
        while todo:
            h = todo.pop()
            if h not in seen and h in scans:
                seen.add(h)
                todo.extend(scans[h].includes)
        included[path] = seen

    def object_types(path, obj):
        """The types an object's declarations name: the file's own, else its headers'."""
        found = scans[path].types.get(obj, set()) if obj else set()
        if not found and obj:
            for h in included.get(path, ()):
                found |= scans[h].types.get(obj, set())
        return found

    # Each use, resolved once to the bindings, file-local names and class lifecycles it may mean.
    resolved = []
    for path, scan in scans.items():
        for name, how, qual, cls, ctx in scan.uses:
            if how == "q":
                qual = aliases.get(qual, qual)
                owners = {None} if qual in namespaces or qual == "" else ancestry.get(qual, {qual})
            elif how == "m":
                obj, arrow, this = qual
                kinds = object_types(path, obj) if not this else set()
                kind = obj if this else next(iter(kinds))[arrow] if len(kinds) == 1 else ""
                if kind and kind not in scan.template_params:
                    kind = aliases.get(kind, kind)
                    owners = ancestry.get(kind, {kind}) if kind in classes else set()
                else:
                    owners = {c for c, where in methods.get(name, {}).items() if where & visible.get(path, set())}
            elif name in scan.locals:
                resolved.append((ctx, [("local", path, name)]))
                continue
            else:
                owners = ancestry.get(cls, {cls}) | {None}
            owners |= {d for c in owners for d in derived.get(c, ())}
            hits = [(c, name) for c in owners if (c, name) in tracked and (c, name) != ctx]
            if how != "m" and name in classes and ("new", name) != ctx:
                hits.append(("new", name))
            if hits:
                resolved.append((ctx, hits))

    # The least set of bindings, locals and lifecycles that code which runs reaches.
    reached, grew = set(), True
    while grew:
        grew = False
        for ctx, hits in resolved:
            if ctx == ALIVE or ctx in reached or (ctx not in tracked and ctx[0] not in ("local", "new")):
                for h in hits:
                    if h not in reached:
                        reached.add(h)
                        grew = True
    return tracked - reached, set(bindings), listed, problems


def label(key):
    owner, name = key
    return f"{owner}::{name}" if owner else name


def readme_names(path):
    """The backticked names of the two items."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    parts = text.split("\n## What the system does not do", 1)
    if len(parts) < 2:
        raise SystemExit(f"{path}: no section \"What the system does not do\"")
    items = [item for item in parts[1].split("\n## ", 1)[0].split("\n- ") if item.startswith(ITEM_STARTS)]
    if len(items) != len(ITEM_STARTS):
        raise SystemExit(f"{path}: the items beginning {' and '.join(map(repr, ITEM_STARTS))} not found")
    return [n for item in items for n in re.findall(r"`([^`]+)`", item) if NAME.match(n)]


def main(argv):
    args = [a for a in argv[1:] if a != "--list"]
    if len(args) != 1:
        print(__doc__.strip())
        return 2
    root = args[0]
    if "--list" in argv:
        for key in sorted(check(root, [])[0], key=label):
            print(label(key))
        return 0
    nothing_calls, bindings, listed, problems = check(root, readme_names(os.path.join(root, "README.md")))
    missing = sorted(map(label, (nothing_calls & bindings) - listed))
    called = sorted(map(label, listed - nothing_calls))
    if missing:
        problems.append(f"bindings that nothing calls, missing from the README ({len(missing)}): {', '.join(missing)}")
    if called:
        problems.append(f"the README lists functions that are called ({len(called)}): {', '.join(called)}")
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"{len(bindings)} bindings; the README lists the {len(nothing_calls & bindings)} that nothing calls")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
