#!/usr/bin/env python3
"""The build's include checks (scripts/include-floors.py, scripts/include-loops.py --check)
on small scratch trees: a tree that keeps the rules passes, and each planted fault fails the
check with its file and its rule named."""
import os
import subprocess
import sys
import tempfile
import unittest

from scratch_files import plant

SCRIPTS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))

# Every floor, with each kind of include the code uses: quoted and angled from the root,
# quoted beside the file (qlnkcom/ names its own headers so), and Qt's and the standard
# library's headers, which are no project headers.
CLEAN = {
    'platform/core/Numeric.h': '#pragma once\n#include <cstdint>\n',
    'platform/widgets/Forms.h': '#pragma once\n#include "platform/core/Numeric.h"\n\n#include <QWidget>\n',
    'common/Tables.h': '#pragma once\n#include <platform/core/Numeric.h>\n\n#include <QString>\n',
    'common/buslib/Qlnkcom.h': '#pragma once\n#include "common/Tables.h"\n',
    'common/ui/Splash.h': '#pragma once\n#include <common/buslib/Qlnkcom.h>\n#include "platform/widgets/Forms.h"\n',
    'cmdtool/drive/StatusModel.h': '#pragma once\n#include <common/Tables.h>\n\n#include <vector>\n',
    'cmdtool/drive/StatusModel.cpp': '#include "StatusModel.h"\n',
    'cmdtool/drive/Lamps.h': '#pragma once\n#include <QLabel>\n',
    'cmdtool/CmdOut.h': ('#pragma once\n#include <cmdtool/drive/Lamps.h>\n#include "cmdtool/drive/StatusModel.h"\n'
                         '#include <common/ui/Splash.h>\n'),
    'editor/FormMain.h': '#pragma once\n#include <common/ui/Splash.h>\n',
    'qlnkcom/Words.h': '#pragma once\n#include <cstdint>\n',
    'qlnkcom/Actuator.h': '#pragma once\n#include "Words.h"\n',
}

FLOORS = ('include-floors.py',)
LOOPS = ('include-loops.py', '--check')

# name, the files planted (added or replacing the clean tree's), the check, what its
# message must say (the file, its line, the include, the rule).
FAULTS = [
    ('quoted upward', {'common/PointRanges.cpp': '#include "cmdtool/drive/StatusModel.h"\n'}, FLOORS,
     ['common/PointRanges.cpp:1: includes "cmdtool/drive/StatusModel.h" (cmdtool/)', 'common/ may include only']),
    ('angled upward', {'common/PointRanges.cpp': '// Ranges.\n\n#include <cmdtool/drive/StatusModel.h>\n'}, FLOORS,
     ['common/PointRanges.cpp:3: includes <cmdtool/drive/StatusModel.h> (cmdtool/)', 'common/ may include only']),
    ('angled without a space', {'platform/core/Numeric.cpp': '#include<common/Tables.h>\n'}, FLOORS,
     ['platform/core/Numeric.cpp:1: includes <common/Tables.h> (common/)', 'platform/core/ may include only']),
    ('quoted, found beside the file', {'common/Settings.cpp': '#include "ui/Splash.h"\n'}, FLOORS,
     ['common/Settings.cpp:1: includes "ui/Splash.h" (common/ui/)', 'common/ may include only']),
    ('program to program', {'editor/FormMain.cpp': '#include <cmdtool/CmdOut.h>\n'}, FLOORS,
     ['editor/FormMain.cpp:1: includes <cmdtool/CmdOut.h> (cmdtool/)', 'editor/ may include only']),
    ('bus library to a floor', {'qlnkcom/Library.cpp': '#include "Words.h"\n#include <common/Tables.h>\n'}, FLOORS,
     ['qlnkcom/Library.cpp:2: includes <common/Tables.h> (common/)', 'qlnkcom/ may include only qlnkcom']),
    ('widget header in a model', {'cmdtool/drive/DriveModel.h': '#include <platform/widgets/Forms.h>\n'}, FLOORS,
     ['cmdtool/drive/DriveModel.h:1: includes a widget header (platform/widgets/Forms.h)',
      'the window-free library includes none']),
    ('widget header in a model through a header', {'cmdtool/drive/DriveModel.h': '#include <cmdtool/drive/Lamps.h>\n'},
     FLOORS, ['cmdtool/drive/DriveModel.h:1: includes a widget header (cmdtool/drive/Lamps.h -> QLabel)',
              'the window-free library includes none']),
    ('window-free file outside its library', {'cmdtool/drive/Jog.cpp': '#include <common/Tables.h>\n'}, FLOORS,
     ['cmdtool/drive/Jog.cpp: includes no widget header', 'belongs in the window-free library',
      'cmdtool/CMakeLists.txt']),
    ('widget header in a listed window-free file',
     {'cmdtool/CMakeLists.txt': 'plexo_window_free_library(cmdtool_core FILES MainModule LIBS common)\n',
      'cmdtool/MainModule.cpp': '#include <QtWidgets/QWidget>\n'}, FLOORS,
     ['cmdtool/MainModule.cpp:1: includes a widget header (QtWidgets/QWidget)',
      'the window-free library includes none']),
    ('loop through angled includes', {'common/Tables.cpp': '#include <common/Tables.h>\n#include <common/Texts.h>\n',
                                      'common/Texts.h': '#pragma once\n#include <common/Tables.h>\n'},
     LOOPS, ['include each other in a loop: common/Tables common/Texts']),
    ('loop through quoted includes beside the file', {'qlnkcom/Words.h': '#pragma once\n#include "Actuator.h"\n'},
     LOOPS, ['include each other in a loop: qlnkcom/Actuator qlnkcom/Words']),
]


def run(check, files):
    """The check's exit code and error output on a scratch tree of the files."""
    with tempfile.TemporaryDirectory() as root:
        plant(root, files)
        script, *options = check
        done = subprocess.run([sys.executable, os.path.join(SCRIPTS, script), *options, root],
                              capture_output=True, text=True, timeout=120)
        return done.returncode, done.stderr


class IncludeChecks(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        for check in (FLOORS, LOOPS):
            with self.subTest(check=check[0]):
                self.assertEqual(run(check, CLEAN), (0, ''))

    def test_each_planted_fault_fails_naming_file_and_rule(self):
        for name, files, check, said in FAULTS:
            with self.subTest(name):
                code, errors = run(check, {**CLEAN, **files})
                self.assertEqual(code, 1, errors)
                for words in said:
                    self.assertIn(words, errors)


if __name__ == '__main__':
    unittest.main()
