#!/usr/bin/env python3
"""Checks that every include of the suite's code points down its floors.

    scripts/include-floors.py [ROOT]

Floors, lowest first: platform/core; platform/widgets; common and common/buslib (one floor:
the bus interface takes common's data blocks); common/ui; the programs. A program sees
its own folder and the shared floors, never another program's folder. qlnkcom/ sees only
itself; common/buslib sees also the bus library's declarations of its calls (SHARED_FILES).
Inside a program, the code below the windows is window-free: the files of its
window-free library (plexo_window_free_library in the program's CMakeLists.txt: the files
it lists and every *Model* file). The compiler refuses a widget include there; this script
also refuses one that the compiler may let through (a window stand-in or window of ours
that happens to compile without Qt Widgets), and names a program file that includes no
widget header, directly or through its includes, but lies outside that library. Both kinds
of include count, each found as the compiler finds it (project_includes.py). Prints each
fault with its file and line, and exits 1.
"""
import functools
import os
import re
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
# Single files a floor may include beyond its folders: the binder binds the bus library's
# calls with the types of their one declaration, which the library itself compiles from.
SHARED_FILES = {
    'common/buslib': ('qlnkcom/QlnkcomApi.h', 'qlnkcom/QlnkcomCalls.def'),
}

# A program's window-free library, as its CMakeLists.txt declares it: the FILES of
# plexo_window_free_library, each a path below the program's folder without .h or .cpp.
WINDOW_FREE_LIBRARY = re.compile(r'plexo_window_free_library\((.*?)\)', re.S)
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
        shared = SHARED_FILES.get(floor(source), ())
        for inc in includes(root, source):
            if inc.target is not None and floor(inc.target) not in allowed and inc.target not in shared:
                yield (f'{source}:{inc.line}: includes {inc.spelled} ({floor(inc.target)}/), '
                       f'but {floor(source)}/ may include only {", ".join(allowed + shared)}')


@functools.lru_cache(maxsize=None)
def window_free_files(root, program):
    """The stems listed in the program's window-free library: ('grids/CellBlock', ...)."""
    path = os.path.join(root, program, 'CMakeLists.txt')
    text = open(path).read() if os.path.isfile(path) else ''
    stems, listing = [], False
    for m in WINDOW_FREE_LIBRARY.finditer(re.sub(r'#.*', '', text)):
        for word in m.group(1).split():
            if re.fullmatch(r'[A-Z_]+', word):
                listing = word == 'FILES'
            elif listing:
                stems.append(word)
    return frozenset(stems)


def window_free(root, source):
    top, rest = source.split('/', 1)
    return 'Model' in os.path.basename(source) or os.path.splitext(rest)[0] in window_free_files(root, top)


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
        if not window_free(root, source):
            continue
        for inc in includes(root, source):
            chain = widget_chain(root, inc, {source})
            if chain:
                yield (f'{source}:{inc.line}: includes a widget header ({" -> ".join(chain)}), but the '
                       f'window-free library includes none: hand it values, or a reaction from above')


def file_widget_chain(root, source):
    """The includes that lead from SOURCE to a widget header: [] when none does."""
    for inc in includes(root, source):
        chain = widget_chain(root, inc, {source})
        if chain:
            return chain
    return []


def window_free_unlisted(root):
    """A file (with its .h or .cpp beside it) that needs no window belongs below the windows:
    one that is not in the window-free library would take a widget include unchecked."""
    for source in sources(root):
        top = source.split('/', 1)[0]
        stem = os.path.splitext(source)[0]
        if (top not in PROGRAMS or window_free(root, source) or os.path.basename(source) == 'main.cpp'
                or (source.endswith('.h') and os.path.isfile(os.path.join(root, stem + '.cpp')))):
            continue
        pair = [f for f in (stem + '.h', stem + '.cpp') if os.path.isfile(os.path.join(root, f))]
        if not any(file_widget_chain(root, f) for f in pair):
            yield (f'{source}: includes no widget header, directly or through its includes, so it '
                   f'belongs in the window-free library: add {stem.split("/", 1)[1]} to the FILES of '
                   f'plexo_window_free_library in {top}/CMakeLists.txt')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    found = list(violations(root)) + list(widgets_in_models(root)) + list(window_free_unlisted(root))
    for v in found:
        print('include floors:', v, file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
