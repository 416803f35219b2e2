#!/usr/bin/env python3
"""scripts/layout_tokens.py: a change of layout keeps a file's squashed text, a change of
any token does not."""
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from layout_tokens import squash  # noqa: E402

BEFORE = '''#define SAME(a, b) \\
    static_assert(a == b, #a)
int f(int x) { return x * 1'000; }  // thousands
const char *s = "two  words // not a comment", *r = R"(raw "text" )";
'''

# name, the text after the change, whether only the layout changed
CASES = [
    ('lines broken and joined, comments changed',
     '#define SAME(a, b) static_assert(a == b, #a)\nint f(int x)\n{\n    return x * 1\'000;\n}\n'
     'const char *s = "two  words // not a comment",\n  *r = R"(raw "text" )"; /* raw */\n', True),
    ('a token changed', BEFORE.replace('x * 1', 'x + 1'), False),
    ('two words joined', BEFORE.replace('int f', 'intf'), False),
    ('space inside a string', BEFORE.replace('two  words', 'two words'), False),
    ('a string split in two', BEFORE.replace('"two  words', '"two " " words'), False),
    ('space inside a raw string', BEFORE.replace('raw "text" ', 'raw "text"'), False),
]


class LayoutTokens(unittest.TestCase):
    def test_only_a_change_of_layout_keeps_the_tokens(self):
        for name, after, layout_only in CASES:
            with self.subTest(name):
                self.assertEqual(squash(BEFORE) == squash(after), layout_only)


if __name__ == '__main__':
    unittest.main()
