"""The command of a desktop entry, as a desktop reads its Exec key by the
Desktop Entry rules, written apart from the project's own quoting: first
the string's escapes, then the arguments, double-quoted ones with their
backslash escapes, then %% as a percent sign. Prints each argument
followed by a NUL byte.

Usage: desktop_exec.py ENTRY
"""
import re
import sys

STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
QUOTED_ESCAPES = '"`$\\'


def exec_value(entry):
    with open(entry, encoding="utf-8") as f:
        for line in f:
            if line.startswith("Exec="):
                return line[len("Exec="):].rstrip("\n")
    sys.exit(f"{entry}: no Exec key")


def unescape_string(value):
    def one(match):
        escaped = match.group(1)
        if escaped not in STRING_ESCAPES:
            sys.exit(f"not an escape of a string: \\{escaped}")
        return STRING_ESCAPES[escaped]

    return re.sub(r"\\(.)", one, value)


def arguments(command):
    args, current, quoted, i = [], None, False, 0
    while i < len(command):
        c = command[i]
        if quoted:
            if c == "\\":
                if i + 1 >= len(command) or command[i + 1] not in QUOTED_ESCAPES:
                    sys.exit(f"a lone backslash in quotes: {command}")
                current += command[i + 1]
                i += 1
            elif c == '"':
                quoted = False
            else:
                current += c
        elif c == " ":
            if current is not None:
                args.append(current)
            current = None
        elif c == '"':
            quoted = True
            current = current or ""
        elif c in "\t\n\"'\\><~|&;$*?#()`":
            sys.exit(f"a reserved character outside quotes: {command}")
        else:
            current = (current or "") + c
        i += 1
    if quoted:
        sys.exit(f"unclosed quotes: {command}")
    if current is not None:
        args.append(current)
    return [a.replace("%%", "%") for a in args]


if __name__ == "__main__":
    for argument in arguments(unescape_string(exec_value(sys.argv[1]))):
        sys.stdout.write(argument + "\0")
