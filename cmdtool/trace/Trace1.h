#pragma once
// The command tool's trace window Trace1: the shared trace window with the command tool's
// link, which adds the Trace start button, the trace set-up panel and live reads from the
// current axis, and couples the window with the command window's poll timer.
#include "common/ui/FrmTrace.h"
#include "common/MemoryMap.h"
#include "common/TraceData.h"
#include "platform/widgets/Forms.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace cmdtool {

class Trace1Link;

// The command tool's controls of one loaded trace window; they go with the window.
class Trace1Controls : public QObject {
    Q_OBJECT
public:
    Trace1Controls(common::ui::FrmTrace &form, Trace1Link &link);

    QPushButton *Command1 = nullptr;           // "Trace start" / "Trace stop"
    QAction *DataSet = nullptr;                // menu "Trace Set(&D) "
    QGroupBox *Frame2 = nullptr;               // the set-up panel
    std::array<QRadioButton *, 3> Option2 {};  // kind: velocity, position, current
    std::array<QComboBox *, 2> Combo1 {};      // full scale: velocity, position
    QComboBox *Combo2 = nullptr;               // trace time
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    std::array<QPushButton *, 2> Command3 {};  // Set, Close

    int selectedKind() const;
    void selectKind(int kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel(common::ui::FrmTrace &form);
    void setTexts(const common::ui::FrmTrace &form);
    void connectEvents(Trace1Link &link);

    Trace1Link &link_;
};

class Trace1Link : public common::ui::TraceLiveLink {
public:
    // The controls of the loaded window; null while it is not loaded.
    Trace1Controls *controls() const { return controls_; }
    int32_t CurrentAddress = common::kMemCurrent1;
    QString CurrentAddressText = QStringLiteral("000FFDF6");

    // Handlers of the command tool's controls.
    void Command1_Click();
    void DataSet_Click();
    void Combo1_GotFocus(int index);
    void Command3_Click(int index);

    // The window's side.
    void load(common::ui::FrmTrace &form) override;
    bool readLiveSetup(common::ui::LiveSetup &setup) override;
    std::optional<int32_t> readLiveSample(int i) override;
    std::shared_ptr<void> holdBusy() override;
    void drawingChanged(bool drawing) override;
    void fileReadChanged(bool reading) override;
    void activated() override;
    void deactivated() override;
    void hideSetupPanel() override;
    void clicked() override;

private:
    bool read(int32_t address, int32_t &value) const;
    bool readShownAddress();
    std::optional<float> readShownDivider();
    bool periodAccepted(float period);
    bool writeSetup();
    void applySet();
    void closePanel();
    void restoreSavedIndices();
    void setButton(int textId, const QColor *colour = nullptr);

    QPointer<common::ui::FrmTrace> form_;
    QPointer<Trace1Controls> controls_;
};

common::trace::TraceData &traceData();
Trace1Link &trace1Link();
// The trace window: the command window loads it while it initialises and shows it from
// its menu Trace; Set and closing unload it, the exit routine too.
platform::FormInstance<common::ui::FrmTrace> &trace1();

}  // namespace cmdtool
