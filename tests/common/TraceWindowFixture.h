#pragma once
// A trace window on its own data, the fixture trace files, and a stand-in for the command
// tool's link that answers live reads from a table.
#include "tests/common/TraceTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "common/ui/FrmTrace.h"
#include "common/TraceData.h"
#include "common/TraceScreen.h"
#include "platform/widgets/Forms.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace tracetest {

class FakeLink : public common::ui::TraceLiveLink {
public:
    common::ui::LiveSetup setup {common::trace::positionAddress(), QStringLiteral("00000001"), {}};
    bool setupOk = true;
    std::function<std::optional<int32_t>(int)> sample = [](int i) { return 1000 + 10 * i; };
    int setupReads = 0, sampleReads = 0, loads = 0;
    std::vector<bool> drawing, reading;
    std::weak_ptr<void> busy;

    void load(common::ui::FrmTrace &) override { ++loads; }
    bool readLiveSetup(common::ui::LiveSetup &s) override
    {
        ++setupReads;
        s = setup;
        return setupOk;
    }
    std::optional<int32_t> readLiveSample(int i) override
    {
        ++sampleReads;
        return sample(i);
    }
    std::shared_ptr<void> holdBusy() override
    {
        auto token = std::make_shared<int>(1);
        busy = token;
        return token;
    }
    void drawingChanged(bool d) override { drawing.push_back(d); }
    void fileReadChanged(bool r) override { reading.push_back(r); }
};

class TraceWindow : public ::testing::Test {
protected:
    common::trace::TraceData data;
    FakeLink link;  // the command tool's, for reopen(&link)
    QPointer<common::ui::FrmTrace> form;
    QTemporaryDir dir;

    void SetUp() override { form = open(); }
    void TearDown() override
    {
        if (form)
            platform::unloadForm(form);
        testsupport::releaseUnloadedWindows();
    }

    common::ui::FrmTrace *open(common::ui::TraceLiveLink *link = nullptr)
    {
        common::ui::TraceWindowSetup setup {link ? common::ui::TraceConfiguration::CommandTool
                                                 : common::ui::TraceConfiguration::Viewer,
                                            &data, &messages(), &fonts(), link};
        auto *f = new common::ui::FrmTrace(setup);
        platform::showForm(f);
        return f;
    }
    // A second window on the same data in place of the first.
    void reopen(common::ui::TraceLiveLink *link = nullptr)
    {
        platform::unloadForm(form);
        testsupport::releaseUnloadedWindows();
        form = open(link);
    }

    static QStringList fixtureLines()
    {
        return *platform::readTextLines(testsupport::fixture(QStringLiteral("trace/written.trc")));
    }
    // A file of the fixture's lines after a change.
    QString file(const QString &name, const std::function<void(QStringList &)> &change = {})
    {
        QStringList lines = fixtureLines();
        if (change)
            change(lines);
        const QString path = dir.filePath(name);
        platform::writeTextLines(path, lines);
        return path;
    }
    // The fixture with channel R holding samples 0..count-1 (i * 10).
    QString longFile(const QString &name, int count)
    {
        return file(name, [count](QStringList &lines) {
            for (int i = 0; i < common::trace::SampleLines; ++i) {
                QString &line = lines[17 + i];
                line.replace(9, 8, i < count ? common::trace::hex8(10.0 * i) : common::trace::noData());
            }
        });
    }
    QString cell(int table, int row) const { return form->List1[size_t(table)]->item(row)->text(); }
    // A row of a table as the window shows it, in the pixels of the drawing.
    QRect rowRect(int table, int row) const
    {
        const QListWidget *list = form->List1[size_t(table)];
        const QRect inView = list->visualItemRect(list->item(row));
        return QRect(list->viewport()->mapTo(form->canvas(), inView.topLeft()), inView.size());
    }
    // Typing into a row's editor as a user types Japanese or Chinese: the input method
    // commits the text to the editor with the focus, which Enter then keeps.
    void typeInRow(int table, int row, const QString &text) const
    {
        testsupport::clickItem(form->List1[size_t(table)], row);
        ASSERT_EQ(QApplication::focusWidget(), form->Text2);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(form->Text2, &commit);
        QTest::keyClick(form->Text2, Qt::Key_Return);
    }
};

}  // namespace tracetest
