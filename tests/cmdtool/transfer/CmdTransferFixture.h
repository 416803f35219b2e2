#pragma once
// Fixture of the file transfer tests: a bus of our own, the command window connected on
// it with its transfer panel open on the folder "data" of the test, and helpers that write
// EEP files, drive the panel and read the bus calls.
#include "tests/cmdtool/CmdToolFixture.h"
#include "cmdtool/transfer/EepTransfer.h"
#include "common/EepFile.h"
#include "platform/widgets/FileLists.h"
#include "platform/core/TextFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace cmdtooltest {

// COM1: the default kinds; COM2: axes 0, 3 and A; COM3: fresh actuators of types 7 (0..4)
// and 91 (8..C).
constexpr const char *kTransferBus = "baud 0\n"
                                     "port COM1\n"
                                     "axis 0 type 7\n"
                                     "axis 1 type 1\n"
                                     "axis 2 type 91\n"
                                     "port COM2\n"
                                     "axis 0 type 7\n"
                                     "axis 3 type 7\n"
                                     "axis A type 7\n"
                                     "port COM3\n"
                                     "axis 0 type 7\naxis 1 type 7\naxis 2 type 7\naxis 3 type 7\naxis 4 type 7\n"
                                     "axis 8 type 91\naxis 9 type 91\naxis A type 91\naxis B type 91\naxis C type 91\n";

enum Mode { Upload = 0, Download = 1, Verify = 2 };

class CmdTransferTest : public CmdToolTest {
protected:
    void SetUp() override
    {
        CmdToolTest::SetUp();
        testsupport::startSimBus(kTransferBus);
        namespace PT = common::ProgramTexts;
        PT::setUpFonts(MM::state(), PT::languageRow(PT::LangEnglish));
        savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("data")));
        QDir::setCurrent(folder.path());
        data = folder.filePath(QStringLiteral("data"));
    }
    void TearDown() override
    {
        QDir::setCurrent(savedCurrent);
        CmdToolTest::TearDown();
    }

    // Connects on the port (list index, 0 = COM1) and opens the transfer panel.
    cmdtool::CmdOut *connect(int port = 0)
    {
        confirmPort(port);
        cmdtool::CmdOut *out = cmdtool::loadedCmdOut();
        EXPECT_TRUE(out && out->isVisible());
        testsupport::chooseMenu(out->menuBar(), out->UDFile);
        sim_clear_call_log();
        return out;
    }

    QString path(const QString &name) const { return data + u'/' + name; }

    // Writes the data set as the command tool does; mutate changes the lines first.
    void writeFile(const QString &name, const common::ActuatorDataSet &set,
                   const std::function<void(QStringList &)> &mutate = {}) const
    {
        QStringList lines = common::eepLines(set, name, QDateTime::currentDateTime());
        if (mutate)
            mutate(lines);
        ASSERT_TRUE(platform::writeTextLines(path(name), lines, false));
    }

    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Clicks the file in the list, scrolled into view first.
    static void clickFile(cmdtool::CmdOut *out, const QString &file)
    {
        const QList<QListWidgetItem *> items = out->File1->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << qPrintable(file);
        testsupport::clickItem(out->File1, items.first());
    }

    // Chooses the mode, Multi Axes Mode, and the name (typed, or in download mode the file
    // clicked in the list), then presses Start.
    static void start(cmdtool::CmdOut *out, Mode mode, const QString &name, bool multi = false)
    {
        testsupport::click(out->OptUpDown[size_t(mode)]);
        if (out->ChkMultAx->isChecked() != multi)
            testsupport::click(out->ChkMultAx);
        out->File1->refresh();  // the files the test wrote
        if (mode == Download)
            clickFile(out, name);
        else
            testsupport::typeOver(out->Text1, name);
        testsupport::click(out->FileRdWrite);
    }

    // The library's calls without the frame reads of the window's display.
    static QStringList busCalls()
    {
        QStringList calls = callLog();
        calls.removeIf([](const QString &c) { return c.startsWith(QStringLiteral("get_trx_buf")); });
        return calls;
    }

    static common::ActuatorDataSet stored(const char *port, int axis)
    {
        const SimAxisState s = testsupport::axisState(port, axis);
        const int32_t type = s.params[common::kActuatorTypeWord];
        return testsupport::dataSetOf(s, type >= 1 && type <= 88 ? s.ffd48 : s.ffd46);
    }

    QString savedCurrent;
    QString data;
};

}  // namespace cmdtooltest
