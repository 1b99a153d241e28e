#!/usr/bin/env python3
"""Writes the fuzz seeds: every configuration text that the tests hold.

Adjacent C++ string literals (raw or plain) of the test sources are joined as
the compiler joins them; each result that is a JSON object becomes one seed
file under tests/fuzz/seeds/, named by the hash of its text, so that a rerun
after the tests change gives the same names for the same texts. A text
without a "version" member (a fragment that a test parses directly) gets the
version object of the example, as a stored file of this release carries it.
"""
import hashlib
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "fuzz", "seeds")
LITERAL = re.compile(r'R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"', re.S)
EXAMPLE = os.path.join(ROOT, "examples", "example.json")
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(s):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), s)


def texts(source):
    pos, parts, last_end = 0, [], None
    for m in LITERAL.finditer(source):
        between = source[last_end:m.start()] if last_end is not None else None
        text = m.group(2) if m.group(2) is not None else unescape(m.group(3))
        if between is not None and between.strip() == "":
            parts.append(text)
        else:
            if parts:
                yield "".join(parts)
            parts = [text]
        last_end = m.end()
    if parts:
        yield "".join(parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(EXAMPLE, encoding="utf-8") as f:
        version = json.dumps(json.load(f)["version"], separators=(",", ":"))
    seen = set()
    for base, _, names in os.walk(os.path.join(ROOT, "tests")):
        if os.path.join("tests", "fuzz") in base:
            continue
        for name in sorted(names):
            if not name.endswith((".cpp", ".hpp")):
                continue
            with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                source = f.read()
            for t in texts(source):
                if not t.lstrip().startswith("{"):
                    continue
                try:
                    tree = json.loads(t)
                except ValueError:
                    continue
                if not isinstance(tree, dict):
                    continue
                if "version" not in tree:
                    t = '{"version":' + version + ("," if tree else "") + t.lstrip()[1:]
                digest = hashlib.sha1(t.encode()).hexdigest()[:16]
                if digest in seen:
                    continue
                seen.add(digest)
                with open(os.path.join(OUT, digest + ".json"), "w", encoding="utf-8") as f:
                    f.write(t)
    print(f"{len(seen)} seeds in {os.path.relpath(OUT, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
