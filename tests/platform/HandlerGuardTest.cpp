// The guard of a handler that yields: its own event delivered while it waits finds it
// running and goes no further, and the flag is clear again however the handler leaves.
#include "platform/core/HandlerGuard.h"

#include "platform/core/Events.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <stdexcept>

using platform::HandlerGuard;

namespace {

// A handler that raises its own event and lets events run, as a tick or a button that
// opens the bus does; how far each run got is counted.
struct YieldingHandler {
    bool busy = false;
    int entered = 0, finished = 0;
    bool throwAfterYield = false;

    void run()
    {
        const HandlerGuard guard(busy);
        if (!guard)
            return;
        ++entered;
        QTimer::singleShot(0, [this] { run(); });  // its event again, while it runs
        platform::doEvents();
        if (throwAfterYield)
            throw std::runtime_error("fault after the yield");
        ++finished;
    }
};

TEST(HandlerGuard, AHandlerOnTheStackIsNotRunAgainByItsOwnEvent)
{
    for (const bool fails : {false, true}) {
        YieldingHandler handler;
        handler.throwAfterYield = fails;
        if (fails)
            EXPECT_THROW(handler.run(), std::runtime_error);
        else
            handler.run();
        EXPECT_EQ(handler.entered, 1) << "fails " << fails;  // its own event went no further
        EXPECT_EQ(handler.finished, fails ? 0 : 1);
        EXPECT_FALSE(handler.busy) << "fails " << fails;
        handler.throwAfterYield = false;
        handler.run();  // once it has returned, however, it runs again
        EXPECT_EQ(handler.entered, 2);
        EXPECT_EQ(handler.finished, fails ? 1 : 2);
    }
}

TEST(HandlerGuard, TheFlagOfAnOwnerGoneMeanwhileIsLeftAlone)
{
    bool busy = false;
    auto *owner = new QObject;
    {
        const HandlerGuard guard(busy, owner);
        ASSERT_TRUE(guard);
        delete owner;  // the window went while its handler waited
    }
    EXPECT_TRUE(busy);  // never written after its owner has gone

    QObject alive;
    busy = false;
    {
        const HandlerGuard guard(busy, &alive);
        EXPECT_FALSE(HandlerGuard(busy, &alive));  // a second entry leaves the flag set
        EXPECT_TRUE(busy);
    }
    EXPECT_FALSE(busy);
}

}  // namespace
