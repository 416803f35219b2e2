#pragma once
// A drop-down list that reports the opening of its list before the list appears.
#include <QComboBox>

namespace platform {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget *parent = nullptr) : QComboBox(parent) { }

    void showPopup() override
    {
        emit droppedDown();
        QComboBox::showPopup();
    }

signals:
    void droppedDown();
};

}  // namespace platform
