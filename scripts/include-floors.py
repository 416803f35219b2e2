#!/usr/bin/env python3
"""Checks that every include of the suite's code points down its floors.

    scripts/include-floors.py [ROOT]

Floors, lowest first: platform/core; platform/widgets; common and common/buslib (one floor:
the bus interface takes common's data blocks); common/ui; the programs. A program sees
its own folder and the shared floors, never another program's folder. qlnkcom/ sees only
itself; common/buslib sees also the bus library's declarations of its calls (SHARED_FILES).
Inside a program, its models and its program module are window-free: no widget header, not
even through the program's own headers. Prints each include that points elsewhere, with its
file and line, and exits 1.
"""
import os
import re
import sys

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
# Single files a floor may include beyond its folders: the binder binds the bus library's
# calls with the types of their one declaration, which the library itself compiles from.
SHARED_FILES = {
    'common/buslib': ('qlnkcom/QlnkcomApi.h', 'qlnkcom/QlnkcomCalls.def'),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)', re.M)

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


def resolve(root, source, name):
    """The included file relative to ROOT, as the compiler finds it, or None."""
    for candidate in (os.path.join(os.path.dirname(source), name), name):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for top in ('platform', 'common', 'qlnkcom') + PROGRAMS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith(('.cpp', '.h')):
                    yield os.path.relpath(os.path.join(folder, f), root)


def violations(root):
    for source in sources(root):
        allowed = ALLOWED.get(floor(source))
        if allowed is None:
            yield f'{source}: lies in no known floor'
            continue
        shared = SHARED_FILES.get(floor(source), ())
        text = open(os.path.join(root, source), errors='replace').read()
        for m in INCLUDE.finditer(text):
            target = resolve(root, source, m.group(1))
            if target is not None and floor(target) not in allowed and target not in shared:
                line = text.count('\n', 0, m.start()) + 1
                yield (f'{source}:{line}: includes "{m.group(1)}" ({floor(target)}/), '
                       f'but {floor(source)}/ may include only {", ".join(allowed + shared)}')


def window_free(source):
    top = source.split('/', 1)[0]
    stem = os.path.splitext(os.path.basename(source))[0]
    return 'Model' in stem or stem in WINDOW_FREE.get(top, ())


def widget_header(name):
    return name.startswith(WIDGET_FOLDERS) or name in QT_WIDGETS or name.startswith('QStyleOption')


def widget_chain(root, source, seen):
    """The includes that lead from the file to a widget header, directly or through the
    project's headers: [] when none does."""
    text = open(os.path.join(root, source), errors='replace').read()
    for m in ANY_INCLUDE.finditer(text):
        name = m.group(1) or m.group(2)
        if widget_header(name):
            return [name]
        target = resolve(root, source, name) if m.group(1) else None
        if target is not None and target not in seen:
            seen.add(target)
            below = widget_chain(root, target, seen)
            if below:
                return [name] + below
    return []


def widgets_in_models(root):
    for source in sources(root):
        if not window_free(source):
            continue
        text = open(os.path.join(root, source), errors='replace').read()
        for m in ANY_INCLUDE.finditer(text):
            name = m.group(1) or m.group(2)
            target = resolve(root, source, name) if m.group(1) else None
            chain = [name] if widget_header(name) else (
                [name] + widget_chain(root, target, {source, target}) if target else [])
            if len(chain) > 1 or (chain and widget_header(name)):
                line = text.count('\n', 0, m.start()) + 1
                yield (f'{source}:{line}: includes a widget header ({" -> ".join(chain)}), but a model '
                       f'stays window-free: hand it values, or a reaction from above')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    found = list(violations(root)) + list(widgets_in_models(root))
    for v in found:
        print('include floors:', v, file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
