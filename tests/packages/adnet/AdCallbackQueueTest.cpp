/*
 * Checks a queue that holds callbacks, each with a due time and an owner, until deliver is called
 * with the current time. Posting may happen on another thread, while the callbacks run on the
 * thread that delivers.
 */
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "packages/adnet/AdCallbackQueue.h"

namespace bc {
namespace {

TEST(AdCallbackQueue, DeliversWhatHasComeDueInTheOrderPosted) {
    AdCallbackQueue q;
    std::string got;
    // Only the addresses matter: they tell the owners apart.
    const int a = 0, b = 0;
    q.post(0.5, &a, [&] { got += "late "; });
    q.post(0.1, &a, [&] { got += "first "; });
    q.post(0.1, &b, [&] { got += "second "; });
    // At 0.09 nothing is due; at exactly 0.1 both posts for 0.1 are, and the one for 0.5 waits for
    // the delivery at 1.0.
    q.deliver(0.09);
    EXPECT_EQ(got, "");
    q.deliver(0.1);
    EXPECT_EQ(got, "first second ");
    q.deliver(1.0);
    EXPECT_EQ(got, "first second late ");
    EXPECT_EQ(q.pending(), 0u);
}

TEST(AdCallbackQueue, ACallbackPostedWhileDeliveringWaitsForTheNextDelivery) {
    AdCallbackQueue q;
    int calls = 0;
    q.post(0.0, nullptr, [&] {
        ++calls;
        // This one is already due, yet it waits: run in the same delivery, a callback that posts
        // itself again could keep it going for ever.
        q.post(0.0, nullptr, [&] { ++calls; });
    });
    q.deliver(1.0);
    EXPECT_EQ(calls, 1);
    q.deliver(1.0);
    EXPECT_EQ(calls, 2);
}

TEST(AdCallbackQueue, AForgottenOwnerIsNeverCalled) {
    AdCallbackQueue q;
    const int gone = 0, kept = 0;
    int calls = 0;
    q.post(0.0, &gone, [&] { calls += 10; });
    q.post(0.0, &kept, [&] { ++calls; });
    q.forget(&gone);
    q.deliver(1.0);
    EXPECT_EQ(calls, 1);
    // Forgotten while its batch is being delivered: the rest of the batch skips it.
    q.post(0.0, &kept, [&] { q.forget(&gone); });
    q.post(0.0, &gone, [&] { calls += 10; });
    q.deliver(2.0);
    EXPECT_EQ(calls, 1);
}

TEST(AdCallbackQueue, ACallbackPostedFromAnotherThreadRunsOnTheDeliveringThread) {
    AdCallbackQueue q;
    std::thread::id ranOn;
    std::thread sdk([&] { q.post(0.0, nullptr, [&] { ranOn = std::this_thread::get_id(); }); });
    sdk.join();
    EXPECT_EQ(ranOn, std::thread::id());  // nothing runs where it was posted
    q.deliver(0.0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace bc
