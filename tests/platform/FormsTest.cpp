// Window lifetime: loaded windows, unload, and the end of the program; window placement.
#include "platform/widgets/Forms.h"

#include "tests/support/TestSupport.h"
#include "platform/widgets/Placement.h"
#include "platform/core/Events.h"
#include "platform/core/MsgBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <functional>

using namespace platform;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QWidget *w : loadedForms())
            unloadForm(w);
        flushDeletes();
    }
};

// A window whose handler unloads it and then goes on using it.
class SelfUnloading : public QWidget {
public:
    int designValue = 7;
    QString handler()
    {
        unloadForm(this);
        doEvents();
        designValue = 8;
        return objectName();
    }
};

TEST_F(FormsTest, LoadedUntilUnloadedShownOrNot)
{
    auto *a = new QWidget;
    auto *b = new QWidget;
    loadForm(a);
    loadForm(a);  // once only
    showForm(b);
    EXPECT_EQ(loadedFormCount(), 2);
    EXPECT_EQ(loadedForms(), (QList<QWidget *> {a, b}));
    EXPECT_TRUE(b->isVisible());

    b->hide();
    EXPECT_TRUE(isFormLoaded(b));  // hidden is still loaded

    QPointer<QWidget> gone(a);
    unloadForm(a);
    EXPECT_FALSE(isFormLoaded(a));
    EXPECT_EQ(loadedFormCount(), 1);
    EXPECT_TRUE(gone);  // released later, not at once
    flushDeletes();
    EXPECT_FALSE(gone);

    delete b;  // a window destroyed otherwise leaves the registry too
    EXPECT_EQ(loadedFormCount(), 0);
}

TEST_F(FormsTest, AWindowOutlivesItsOwnHandler)
{
    auto *form = new SelfUnloading;
    form->setObjectName("FormMain");
    showForm(form);
    QPointer<QWidget> watch(form);
    EXPECT_EQ(form->handler(), "FormMain");
    EXPECT_TRUE(watch);
    EXPECT_FALSE(form->isVisible());
    flushDeletes();
    EXPECT_FALSE(watch);
}

TEST_F(FormsTest, UnloadingAModalWindowEndsItsModalRun)
{
    auto *dialog = new QDialog;
    loadForm(dialog);
    QPointer<QDialog> watch(dialog);
    QTimer::singleShot(0, dialog, [dialog] { unloadForm(dialog); });
    QTimer::singleShot(testsupport::kStateWaitMs, dialog, [dialog] { dialog->done(99); });  // safety
    EXPECT_NE(dialog->exec(), 99);
    EXPECT_TRUE(watch);
    flushDeletes();
    EXPECT_FALSE(watch);
}

// A handler that runs inside a nested wait unloads a window: the window is hidden and
// unloaded at once and destroyed only once the wait has returned, whichever the wait.
TEST_F(FormsTest, AWindowUnloadedInsideANestedWaitGoesOnlyAfterTheWait)
{
    // While a box is up its own loop runs the program's events until the user answers.
    testsupport::BoxRecorder boxes;
    boxes.whileShown([](const MsgBoxCall &) {
        QEventLoop boxUp;
        QTimer::singleShot(30, &boxUp, &QEventLoop::quit);
        boxUp.exec();
    });
    struct Case {
        const char *what;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"a yield", [] { doEvents(); }},
        {"a timed wait", [] { waitWithEvents(30); }},
        {"a message box", [] { msgBox(QStringLiteral("Box"), vbOKOnly); }},
        {"a box inside a yield",
         [] {
             QTimer::singleShot(0, [] { msgBox(QStringLiteral("Box"), vbOKOnly); });
             doEvents();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *form = new QWidget;
        showForm(form);
        QPointer<QWidget> watch(form);
        QTimer::singleShot(0, form, [form] { unloadForm(form); });

        c.wait();

        EXPECT_FALSE(isFormLoaded(form));
        EXPECT_TRUE(form->isHidden());
        EXPECT_TRUE(watch);
        flushDeletes();
        EXPECT_FALSE(watch);
    }
}

// Placed before it is shown, when no frame is known yet, the window is placed again once it
// is framed: the frame lands at (screen - outer size) / across, / down. A later move stays.
TEST_F(FormsTest, APlacedWindowsFrameLandsWhereAskedOnceItIsFramed)
{
    for (const QPoint divisors : {QPoint(2, 2), QPoint(2, 3)}) {
        SCOPED_TRACE(divisors.y());
        auto *window = new QWidget;
        window->resize(300, 200);
        placeOnScreen(window, divisors.x(), divisors.y());
        showForm(window);
        QCoreApplication::processEvents();

        const QRect screen = window->screen()->geometry();
        const QRect outer = window->frameGeometry();
        ASSERT_GT(outer.width(), window->width());  // framed by the platform
        EXPECT_EQ(
            outer.topLeft(),
            QPoint((screen.width() - outer.width()) / divisors.x(), (screen.height() - outer.height()) / divisors.y()));
        window->move(10, 20);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->pos(), QPoint(10, 20));
        unloadForm(window);
    }
}

TEST_F(FormsTest, FormInstanceIsConstructedAnewAfterAnUnload)
{
    FormInstance<SelfUnloading> form;
    EXPECT_FALSE(form.isLoaded());
    form->designValue = 1;
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(loadedFormCount(), 1);
    form.unload();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form->designValue, 7);  // touched again: a new window with its design values
    EXPECT_EQ(loadedFormCount(), 1);
}

TEST_F(FormsTest, ProgramEndsWhenTheLastWindowIsUnloadedNotHidden)
{
    EXPECT_EQ(runEventLoop(), 0);  // nothing loaded: returns at once

    auto *main = new QWidget;
    auto *other = new QWidget;
    showForm(main);
    showForm(other);
    QTimer safety;
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(testsupport::kStateWaitMs);

    bool ranHidden = false;
    QTimer::singleShot(0, [&] {
        main->hide();
        other->hide();
        QTimer::singleShot(20, [&] {
            ranHidden = true;  // every window hidden, the program still runs
            unloadForm(other);
            QTimer::singleShot(20, [&] { unloadForm(main); });
        });
    });
    EXPECT_EQ(runEventLoop(), 0);
    EXPECT_TRUE(ranHidden);
    EXPECT_EQ(loadedFormCount(), 0);
    EXPECT_FALSE(QCoreApplication::closingDown());

    // Later modal runs are not cut short by the end of that loop.
    QDialog dialog;
    QTimer::singleShot(10, &dialog, [&] { dialog.done(5); });
    EXPECT_EQ(dialog.exec(), 5);
}

}  // namespace
