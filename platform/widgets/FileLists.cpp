#include "platform/widgets/FileLists.h"

#include <QDir>

namespace platform {

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent), path_(QDir::currentPath()) { refresh(); }

void DirListBox::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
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

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent), path_(QDir::currentPath()) { refresh(); }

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
    return item && item->isSelected() ? item->text() : QString();
}

void FileListBox::refresh()
{
    clear();
    QDir dir(path_);
    dir.setNameFilters(pattern_.split(u';', Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
}

}  // namespace platform
