#!/usr/bin/env python3
"""The tokens of C++ files without their layout: comments and white space outside literals
dropped, lines joined where a backslash ends them. Two versions of a file with the same
squashed text differ in layout only.

    scripts/layout_tokens.py save DIR FILE...     writes each file's squashed text under DIR
    scripts/layout_tokens.py compare DIR FILE...  names each file whose tokens differ; exit 1
"""
import os
import re
import sys

RAW_STRING = re.compile(r'R"([^(\s]*)\(')


def squash(text):
    text = text.replace('\\\r\n', '').replace('\\\n', '')
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif c == 'R' and RAW_STRING.match(text, i) and not (i and (text[i - 1].isalnum() or text[i - 1] == '_')):
            delim = RAW_STRING.match(text, i).group(1)
            j = text.find(')' + delim + '"', i)
            j = n if j < 0 else j + len(delim) + 2
            out.append(text[i:j])
            i = j
        elif c == "'" and i and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() and is_number_before(text, i):
            out.append(c)  # a digit separator, as in 1'000
            i += 1
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif c.isspace():
            # Keep one space between two words, which no layout may join.
            if out and (out[-1][-1:].isalnum() or out[-1][-1:] == '_'):
                k = i
                while k < n and text[k].isspace():
                    k += 1
                if k < n and (text[k].isalnum() or text[k] == '_'):
                    out.append(' ')
            i += 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def is_number_before(text, i):
    """Whether the word that ends at i is a number (so a quote after it separates digits)."""
    k = i
    while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "_'."):
        k -= 1
    return text[k].isdigit()


def main():
    mode, folder, *files = sys.argv[1:]
    changed = []
    for name in files:
        squashed = squash(open(name, encoding='utf-8', errors='surrogateescape').read())
        keep = os.path.join(folder, name.replace('/', '%') + '.tokens')
        if mode == 'save':
            with open(keep, 'w', encoding='utf-8', errors='surrogateescape') as f:
                f.write(squashed)
        elif open(keep, encoding='utf-8', errors='surrogateescape').read() != squashed:
            changed.append(name)
    for name in changed:
        print(f'layout tokens: {name}: the layout changed a token', file=sys.stderr)
    return 1 if changed else 0


if __name__ == '__main__':
    sys.exit(main())
