#!/usr/bin/env python3
"""The window-free guard: every library of a floor without windows (platform/core/, common/,
common/buslib/, each program's window-free library) is compiled behind it, so that a widget
header of any spelling stops the compiler there with the rule.

    window_free_guard_test.py COMPILER LIBRARIES

LIBRARIES (written by tests/scripts/CMakeLists.txt) holds a line per library: its name, then
its include folders in the order the build passes them, tab-separated."""
import os
import subprocess
import sys
import tempfile
import unittest

RULE = 'window-free code includes no widget header'
# Each way a file may name a header of Qt Widgets or Qt Print Support.
SPELLINGS = ['<QtWidgets/QLabel>', '<QLabel>', '<QtWidgets>', '<qlabel.h>', '<QtPrintSupport/QPrinter>']


def libraries(path):
    with open(path) as f:
        return [line.rstrip('\n').split('\t') for line in f if line.strip()]


def compile_include(compiler, folders, spelling):
    """The compiler's exit code and messages for a file that includes the header."""
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, 'planted.cpp')
        with open(source, 'w') as f:
            f.write(f'#include {spelling}\n')
        done = subprocess.run([compiler, '-std=c++20', '-fsyntax-only', *(f'-I{d}' for d in folders if d), source],
                              capture_output=True, text=True, timeout=120)
        return done.returncode, done.stderr


class WindowFreeGuard(unittest.TestCase):
    def test_a_widget_header_stops_each_window_free_library(self):
        found = libraries(LIBRARIES)
        self.assertTrue(found)
        for name, *folders in found:
            for spelling in SPELLINGS:
                with self.subTest(library=name, include=spelling):
                    code, errors = compile_include(COMPILER, folders, spelling)
                    self.assertNotEqual(code, 0)
                    self.assertIn(RULE, errors)


if __name__ == '__main__':
    COMPILER, LIBRARIES = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1])
