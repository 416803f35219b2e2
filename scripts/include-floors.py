#!/usr/bin/env python3
"""Checks that every include of the suite's code points down its floors.

    scripts/include-floors.py [ROOT]

Floors, lowest first: platform/core; platform/widgets; common and common/buslib (one floor:
the bus interface takes common's data blocks); common/ui; the programs. A program sees
its own folder and the shared floors, never another program's folder. qlnkcom/ sees only
itself. Inside a program, its models and its program module are window-free: no widget
header, not even through the program's own headers. Both kinds of include count, each
found as the compiler finds it (project_includes.py). Prints each include that points
elsewhere, with its file and line, and exits 1.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
from project_includes import includes, sources  # noqa: E402

PROGRAMS = ('editor', 'cmdtool', 'viewer')
COMMON = ('platform/core', 'common', 'common/buslib')
# Folder -> the folders its files may include (its own folder always included).
ALLOWED = {
    'platform/core': ('platform/core',),
    'platform/widgets': ('platform/core', 'platform/widgets'),
    'common': COMMON,
    'common/buslib': COMMON,
    'common/ui': COMMON + ('platform/widgets', 'common/ui'),
    'qlnkcom': ('qlnkcom',),
}
for program in PROGRAMS:
    ALLOWED[program] = COMMON + ('platform/widgets', 'common/ui', program)

# The window-free files of each program, by name (in whichever of its folders they lie):
# its models (state and rules; a file named *Model* is one too) and the program module
# below them. A window reaction they need is handed in from above.
WINDOW_FREE = {
    'editor': ('CellBlock', 'CellEditing', 'CsvFormat', 'EditorStringIds', 'EditorStrings', 'EepFileEditor',
               'ModuleBus', 'ModuleData', 'ModuleMain', 'ModuleRegs', 'ProgramResources', 'Tables', 'Transfer',
               'ValueNotation'),
    'cmdtool': ('PointEditorModel', 'ConfigModel', 'DriveModel', 'StatusModel', 'Sequencer', 'CmdConfig',
                'CmdOutScale', 'CmdOutState', 'CmdOutViews', 'CmdToolStringIds', 'CmdToolStrings',
                'CommandWindowLink', 'EepTransfer', 'KvrWrapper', 'MainModule', 'SetupSwitches', 'TraceSetup'),
}
# What a window-free file may not include: the window stand-ins and windows, and Qt's widgets.
WIDGET_FOLDERS = ('platform/widgets/', 'common/ui/', 'QtWidgets/', 'QtPrintSupport/')
QT_WIDGETS = frozenset("""
    QAbstractButton QAbstractItemView QAction QApplication QCheckBox QComboBox QDialog QDialogButtonBox
    QFileDialog QFormLayout QFrame QGroupBox QHBoxLayout QHeaderView QLabel QLayout QLineEdit QListView
    QListWidget QMainWindow QMenu QMenuBar QMessageBox QPlainTextEdit QPrintDialog QPrinter QProgressBar
    QProxyStyle QPushButton QRadioButton QScrollArea QScrollBar QSlider QSpinBox QSplitter QStatusBar QStyle
    QStyleOption QStylePainter QTabWidget QTableView QTableWidget QTextEdit QToolBar QToolButton QToolTip
    QTreeView QTreeWidget QVBoxLayout QWidget
""".split())


def floor(path):
    """The folder whose rule a file follows: a program's subfolders follow the program."""
    top = path.split('/', 1)[0]
    if top in PROGRAMS or top == 'qlnkcom':
        return top
    return os.path.dirname(path)


def violations(root):
    for source in sources(root):
        allowed = ALLOWED.get(floor(source))
        if allowed is None:
            yield f'{source}: lies in no known floor'
            continue
        for inc in includes(root, source):
            if inc.target is not None and floor(inc.target) not in allowed:
                yield (f'{source}:{inc.line}: includes {inc.spelled} ({floor(inc.target)}/), '
                       f'but {floor(source)}/ may include only {", ".join(allowed)}')


def window_free(source):
    top = source.split('/', 1)[0]
    stem = os.path.splitext(os.path.basename(source))[0]
    return 'Model' in stem or stem in WINDOW_FREE.get(top, ())


def widget_header(inc):
    """A project header is judged by the file it finds, any other by its name."""
    name = inc.target or inc.name
    return name.startswith(WIDGET_FOLDERS) or name in QT_WIDGETS or name.startswith('QStyleOption')


def widget_chain(root, inc, seen):
    """The includes that lead from this one to a widget header, directly or through the
    project's headers: [] when none does."""
    if widget_header(inc):
        return [inc.name]
    if inc.target is None or inc.target in seen:
        return []
    seen.add(inc.target)
    for below in includes(root, inc.target):
        chain = widget_chain(root, below, seen)
        if chain:
            return [inc.name] + chain
    return []


def widgets_in_models(root):
    for source in sources(root):
        if not window_free(source):
            continue
        for inc in includes(root, source):
            chain = widget_chain(root, inc, {source})
            if chain:
                yield (f'{source}:{inc.line}: includes a widget header ({" -> ".join(chain)}), but a model '
                       f'stays window-free: hand it values, or a reaction from above')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    found = list(violations(root)) + list(widgets_in_models(root))
    for v in found:
        print('include floors:', v, file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
