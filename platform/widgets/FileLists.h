#pragma once
// The folder list and the file list of a window: a folder list shows the folders below
// its folder and reports a change of its folder; a file list shows the files of its
// folder that match its pattern. Setting the folder or the pattern from code reports and
// refreshes exactly as the user's choice does, and only when it really changes.
#include <QListWidget>
#include <QString>

namespace platform {

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget *parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString &path);  // an absolute, clean folder path
    // Lists the folders again.
    void refresh();

signals:
    void pathChanged();

private:
    // A double-click opens a folder below, or on the top entry the folder above.
    void open(QListWidgetItem *item);
    QString path_;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString &path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString &pattern);  // e.g. "*.EEP"; matched whatever the case
    // The selected file's name, empty when none is selected.
    QString fileName() const;
    // Lists the files again; the file chosen before stays chosen while it is there (no
    // change is reported).
    void refresh();

signals:
    // A file was chosen: by a click (also on the file already chosen), an arrow key or
    // code. Reported once the choice is complete, so fileName() names that file: a click
    // makes its row current before it selects it.
    void fileChosen();

protected:
    // A chosen file stays chosen: a control-click does not leave the list without one.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void selectionChanged();
    void clicked();

    bool choiceReportedByPress_ = false;
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

}  // namespace platform
