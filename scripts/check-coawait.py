#!/usr/bin/env python3
"""Fails when a co_await expression makes a lambda on the spot.

GCC 12 destroys such a lambda (made into a std::function parameter) twice,
which corrupts the heap; the lambda must be named in a local first.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
lambda_start = re.compile(r"\[[^\[\]]*\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>, ]+\s*)?\{")
comment = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def awaited_expressions(text):
    for match in re.finditer(r"\bco_await\b", text):
        depth, end = 0, match.end()
        while end < len(text):
            char = text[end]
            if char in "([{":
                depth += 1
            elif char in ")]}":
                depth -= 1
                if depth < 0:
                    break
            elif char == ";" and depth == 0:
                break
            end += 1
        yield match.start(), text[match.start():end]


faults = []
for folder in ("src", "tests", "bench", "fuzz"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".cpp", ".h") or "node_modules" in path.parts:
            continue
        text = comment.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), path.read_text(encoding="utf-8"))
        for start, expression in awaited_expressions(text):
            if lambda_start.search(expression):
                faults.append(f"{path.relative_to(root)}:{text.count(chr(10), 0, start) + 1}: a lambda inside co_await; name it first")
print("\n".join(faults))
sys.exit(1 if faults else 0)
