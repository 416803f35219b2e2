#pragma once
// The progress window of uploads and downloads: what is happening, a bar of 16 steps
// and a Cancel button that asks the running transfer to stop.
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/Forms.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace editor {

class FormMsg : public platform::FormDialog {
    Q_OBJECT
public:
    explicit FormMsg(QWidget *parent = nullptr);

    QLabel *LblMsg = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtnCommand = nullptr;

public slots:
    void BtnCommand_Click();

protected:
    // The close box does what Cancel does; the window stays until the transfer ends.
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
};

// The program's progress window: loaded hidden on first use.
platform::FormInstance<FormMsg> &formMsg();

}  // namespace editor
