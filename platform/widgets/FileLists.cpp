/*
 * Fills the folder and file lists straight from the file system. DirListBox's first row is its own
 * path and the remaining rows are its subfolders, indented by two spaces; activating a row moves
 * to the parent or to that subfolder. FileListBox lists the matching files and refuses commands
 * that would deselect. Selection changes and clicks become one fileChosen per choice through
 * choiceReportedByPress_, which a press resets, a selection change sets and a click clears.
 */
#include "platform/widgets/FileLists.h"

#include <QDir>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace platform {

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent), path_(QDir::currentPath())
{
    refresh();
    connect(this, &QListWidget::itemActivated, this, &DirListBox::open);
}

void DirListBox::open(QListWidgetItem *item)
{
    const int row = this->row(item);
    if (row < 0)
        return;
    QDir dir(path_);
    // Row 0 is the path itself, so it leads up; other rows drop the two-space indent that
    // refresh() added, leaving the folder name.
    if (row == 0)
        dir.cdUp();
    else
        dir.cd(item->text().mid(2));
    // The list is filled again once the double-click's own handling is over.
    const QString target = dir.absolutePath();
    // Queued so that refresh(), whose clear() deletes the items, does not run while the activated
    // item is still being handled.
    QMetaObject::invokeMethod(
        this, [this, target] { setPath(target); }, Qt::QueuedConnection);
}

void DirListBox::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // The comparison uses the cleaned absolute form, so the same folder written another way
    // neither refreshes the list nor reports a change.
    if (clean == path_)
        return;
    path_ = clean;
    refresh();
    emit pathChanged();
}

void DirListBox::refresh()
{
    clear();
    addItem(path_);
    const QStringList folders = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &folder : folders)
        addItem(QStringLiteral("  ") + folder);
}

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent), path_(QDir::currentPath())
{
    refresh();
    connect(this, &QListWidget::itemSelectionChanged, this, &FileListBox::selectionChanged);
    connect(this, &QListWidget::itemClicked, this, &FileListBox::clicked);
}

QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Any command carrying Deselect or Toggle becomes NoUpdate, so only commands that select reach
    // the selection model.
    return command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)
        ? QItemSelectionModel::NoUpdate
        : command;
}

void FileListBox::mousePressEvent(QMouseEvent *event)
{
    choiceReportedByPress_ = false;
    QListWidget::mousePressEvent(event);
}

void FileListBox::selectionChanged()
{
    if (fileName().isEmpty())
        return;
    // Marks the choice as reported, so the click that ends the same press emits nothing more.
    choiceReportedByPress_ = true;
    emit fileChosen();
}

// A click on the file already chosen changes no selection but is a choice all the same.
void FileListBox::clicked()
{
    // A click on a new file: the press resets the flag, the selection change emits and sets it,
    // and nothing is emitted here. A click on the file already selected changes no selection, so
    // the flag is still false and this emits.
    if (!choiceReportedByPress_ && !fileName().isEmpty())
        emit fileChosen();
    choiceReportedByPress_ = false;
}

void FileListBox::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == path_)
        return;
    path_ = clean;
    refresh();
}

void FileListBox::setPattern(const QString &pattern)
{
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    refresh();
}

QString FileListBox::fileName() const
{
    const QListWidgetItem *item = currentItem();
    // A current item that is not selected counts as no file.
    return item && item->isSelected() ? item->text() : QString();
}

void FileListBox::refresh()
{
    const QString chosen = fileName();
    // Listing again is no choice of the user's: the chosen file stays chosen silently.
    const QSignalBlocker quiet(this);
    clear();
    QDir dir(path_);
    dir.setNameFilters(pattern_.split(u';', Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
    // The name is looked up again after the new listing; if the file is gone, nothing is made
    // current and fileName() becomes empty.
    const QList<QListWidgetItem *> same = findItems(chosen, Qt::MatchExactly);
    if (!chosen.isEmpty() && !same.isEmpty())
        setCurrentItem(same.first());
}

}  // namespace platform
