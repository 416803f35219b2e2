#pragma once
// A label whose caption change runs a handler: setCaption reports changed() when the
// caption really changes, as the programs' labels do.
#include <QLabel>

namespace platform {

class ChangeLabel : public QLabel {
    Q_OBJECT
public:
    explicit ChangeLabel(QWidget *parent = nullptr) : QLabel(parent) { }

    void setCaption(const QString &caption)
    {
        if (caption == text())
            return;
        setText(caption);
        emit changed();
    }

signals:
    void changed();
};

}  // namespace platform
