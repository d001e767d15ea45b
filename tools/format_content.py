#!/usr/bin/env python3
"""One layout for every content JSON file, so that every file diffs the same way.

    tools/format_content.py            formats every .json under content/ in place
    tools/format_content.py --check    lists the files that are not formatted; exit 1 if any
    tools/format_content.py FILE...    formats (or checks) only those files

A value that fits on its line (an object, an array, a vector of numbers) stays on one
line; one that does not is opened, one member a line, two spaces a level. Keys keep their
authored order; numbers keep their value; text stays UTF-8.
"""
import json
import pathlib
import sys

WIDTH = 100
INDENT = "  "
ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
FIX = "tools/format_content.py"


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render(value, depth, used):
    """`value` at nesting `depth`, its line already holding `used` characters."""
    one_line = compact(value)
    if not isinstance(value, (dict, list)) or not value or used + len(one_line) <= WIDTH:
        return one_line
    inner = INDENT * (depth + 1)
    if isinstance(value, dict):
        items = []
        for key, member in value.items():
            head = inner + json.dumps(key, ensure_ascii=False) + ": "
            items.append(head + render(member, depth + 1, len(head) + 1))
        return "{\n" + ",\n".join(items) + "\n" + INDENT * depth + "}"
    items = [inner + render(member, depth + 1, len(inner) + 1) for member in value]
    return "[\n" + ",\n".join(items) + "\n" + INDENT * depth + "]"


def formatted(text):
    return render(json.loads(text), 0, 0) + "\n"


def main(argv):
    check = "--check" in argv
    names = [a for a in argv if a != "--check"]
    files = [pathlib.Path(n) for n in names] if names else sorted(CONTENT.rglob("*.json"))
    wrong, broken = [], []
    for path in files:
        text = path.read_text(encoding="utf-8")
        try:
            want = formatted(text)
        except json.JSONDecodeError as e:
            broken.append(f"{path}: not JSON: {e}")
            continue
        if text == want:
            continue
        if check:
            wrong.append(str(path.relative_to(ROOT) if path.is_absolute() else path))
        else:
            path.write_text(want, encoding="utf-8")
    for line in broken:
        print(line, file=sys.stderr)
    if wrong:
        print(f"{len(wrong)} content file(s) not formatted:", file=sys.stderr)
        for name in wrong:
            print(f"  {name}", file=sys.stderr)
        print(f"fix with: {FIX}   (from the repository root; it rewrites them in place)", file=sys.stderr)
    return 1 if wrong or broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
