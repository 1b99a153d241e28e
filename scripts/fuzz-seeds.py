#!/usr/bin/env python3
"""Writes the fuzz seeds: every configuration text that the tests hold.

Adjacent C++ string literals (raw or plain) of the test sources are joined as
the compiler joins them; each result that is a JSON object becomes one seed
file under tests/fuzz/seeds/, named by the hash of its text, so that a rerun
after the tests change gives the same names for the same texts. A text
without a "version" member (a fragment that a test parses directly) gets the
version object of the example, as a stored file of this release carries it.

The upgrade road's small files of older formats join them: the declared road
of the migration tests (tests/migration/road/declared_forms_test.cpp) writes
every file it builds from the steps' declarations when ZEX_ROAD_SEEDS names a
directory. The script runs that test of a built tree (the test binary given
as its argument, or build/tests/migration/test_migration) for them; without
the binary it says so and writes the others.
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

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


def road_texts(binary):
    """The files of the declared upgrade road, as the test writes them."""
    if not os.path.isfile(binary):
        print(f"no {os.path.relpath(binary, ROOT)}: the upgrade road's files are left out", file=sys.stderr)
        return []
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, ZEX_ROAD_SEEDS=out)
        subprocess.run([binary, "--gtest_filter=Declared/DeclaredRoad.*", "--gtest_brief=1"], env=env,
                       stdout=subprocess.DEVNULL, check=False)
        found = []
        for name in sorted(os.listdir(out)):
            with open(os.path.join(out, name), encoding="utf-8") as f:
                found.append(f.read())
        return found


def write_seed(text, seen):
    """One seed file named by its text's hash; a text met before is passed over."""
    digest = hashlib.sha1(text.encode()).hexdigest()[:16]
    if digest in seen:
        return
    seen.add(digest)
    with open(os.path.join(OUT, digest + ".json"), "w", encoding="utf-8") as f:
        f.write(text)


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
                write_seed(t, seen)
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tests", "migration", "test_migration")
    for t in road_texts(binary):
        write_seed(t, seen)
    print(f"{len(seen)} seeds in {os.path.relpath(OUT, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
