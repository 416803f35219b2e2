#!/usr/bin/env python3
"""scripts/check-format on scratch trees: it checks every C++ file of the source tree, one
that git does not know yet included, and leaves alone what is no source (build folders,
hidden folders, another work tree inside this one)."""
import os
import shutil
import subprocess
import tempfile
import unittest

from scratch_files import plant

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
TOOLS = ('.clang-format', 'scripts/check-format', 'scripts/common.sh', 'scripts/layout_tokens.py')

LAID_OUT = 'int f()\n{\n    return 1;\n}\n'
CRAMPED = 'int f(){return 1;}\n'
KNOWN = {'common/Known.cpp': LAID_OUT}  # the one file added to git

# name, files planted beside the known one, exit code, words the output must hold
CASES = [
    ('a new file git does not know', {'common/New.cpp': CRAMPED}, 1, ['common/New.cpp:1:']),
    ('a new header in a new folder', {'editor/extra/New.h': '#pragma once\nint g(){return 2;}\n'}, 1,
     ['editor/extra/New.h:2:']),
    ('a laid-out new file', {'common/New.h': '#pragma once\n' + LAID_OUT}, 0, ['2 files laid out']),
    ('build folders, hidden folders and another work tree',
     {'build/common/x.cpp': CRAMPED, 'build-sanitize/x.h': CRAMPED, 'out/CMakeCache.txt': '',
      'out/headers/x.cpp': CRAMPED, '.cache/x.cpp': CRAMPED, 'tests/other/.git': 'gitdir: /elsewhere\n',
      'tests/other/x.cpp': CRAMPED}, 0, ['1 files laid out']),
]


def scratch_tree(root, files):
    """The layout check and its settings, a file known to git, and the planted files."""
    for tool in TOOLS:
        os.makedirs(os.path.join(root, os.path.dirname(tool)), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, tool), os.path.join(root, tool))
    plant(root, {**KNOWN, **files})
    for command in (['git', 'init', '-q'], ['git', 'add', *KNOWN]):
        subprocess.run(command, cwd=root, check=True, capture_output=True)


def check_format(root, *options):
    done = subprocess.run([os.path.join(root, 'scripts', 'check-format'), *options], capture_output=True, text=True,
                          timeout=120)
    return done.returncode, done.stdout + done.stderr


class CheckFormat(unittest.TestCase):
    def test_every_source_file_is_checked_and_nothing_else(self):
        for name, files, expected, said in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                scratch_tree(root, files)
                code, output = check_format(root)
                self.assertEqual(code, expected, output)
                for words in said:
                    self.assertIn(words, output)

    def test_fix_lays_out_a_new_file_and_leaves_a_build_folder_alone(self):
        with tempfile.TemporaryDirectory() as root:
            scratch_tree(root, {'common/New.cpp': CRAMPED, 'build/x.cpp': CRAMPED})
            code, output = check_format(root, '--fix')
            self.assertEqual(code, 0, output)
            for path, text in (('common/New.cpp', LAID_OUT), ('build/x.cpp', CRAMPED)):
                with open(os.path.join(root, path)) as f:
                    self.assertEqual(f.read(), text, path)
            self.assertEqual(check_format(root)[0], 0)


if __name__ == '__main__':
    unittest.main()
