#!/usr/bin/env python3
"""Writes the libFuzzer dictionary of the round-trip target.

Its words are the JSON tokens and every key of the full configuration
(tests/roundtrip/full.json), quoted as they stand in a stored file, and every
short string value there (enumeration names, interface names), so that a
mutation inserts a whole member name rather than guessing it letter by
letter. The build writes it from the fixture, so it follows the fixture:

    fuzz-dict.py CONFIG OUTPUT
"""
import json
import sys

# libFuzzer refuses a dictionary word longer than 64 bytes.
MAX_WORD = 64
TOKENS = ["{", "}", "[", "]", ":", ",", '"', '""', "{}", "[]", "true", "false", "null", "-", ".", "e+", "\\u0000"]


def words(node, keys, values):
    if isinstance(node, dict):
        for k, v in node.items():
            keys.add(k)
            words(v, keys, values)
    elif isinstance(node, list):
        for v in node:
            words(v, keys, values)
    elif isinstance(node, str):
        values.add(node)


def entry(word):
    out = []
    for b in word.encode("utf-8"):
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F:
            out.append(c)
        else:
            out.append("\\x%02X" % b)
    return '"' + "".join(out) + '"'


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: fuzz-dict.py CONFIG OUTPUT")
    with open(sys.argv[1], encoding="utf-8") as f:
        config = json.load(f)
    keys, values = set(), set()
    words(config, keys, values)
    lines = ["# Written by scripts/fuzz-dict.py from the full configuration."]
    seen = set()
    for w in TOKENS + [json.dumps(k) for k in sorted(keys)] + [json.dumps(v) for v in sorted(values)]:
        if w in seen or len(w.encode("utf-8")) > MAX_WORD:
            continue
        seen.add(w)
        lines.append(entry(w))
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
