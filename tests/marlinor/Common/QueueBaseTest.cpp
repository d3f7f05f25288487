#include "marlinor/Common/QueueBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using marlinor::QueueBase;

namespace {

struct PopoutQueue : QueueBase {
    std::vector<std::string>* calls;
    explicit PopoutQueue(std::vector<std::string>* c) : calls(c) {}
    void initUI(const core::Args&) override { calls->push_back("initUI"); }
    void initData(const core::Args& args) override {
        calls->push_back("initData " + core::arg(args, 0).toText());
        QueueBase::initData(args);
    }
    void registerEvents(const core::Args&) override { calls->push_back("registerEvents"); }
};

}  // namespace

TEST(QueueBase, HooksRunUiFirstAndActionsLeaveOldestFirst) {
    std::vector<std::string> calls;
    auto queue = QueueBase::create<PopoutQueue>({"popups"}, &calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"initUI", "initData popups", "registerEvents"}));
    EXPECT_EQ(queue->getColor4B(), QueueBase::kDefaultColor);

    EXPECT_FALSE(queue->leaveQueue()) << "an empty queue gives nothing";
    size_t sizeSeen = 99;
    queue->enterQueue([&] {
        sizeSeen = queue->getSize();
        return core::Value("shop");
    });
    queue->enterQueue([] { return core::Value("sign-in"); });
    EXPECT_EQ(queue->getData().size(), 2u);
    EXPECT_EQ(queue->leaveQueue(), core::Value("shop"));
    EXPECT_EQ(sizeSeen, 1u) << "the action runs after it left the queue";
    EXPECT_EQ(queue->leaveQueue(), core::Value("sign-in"));
    EXPECT_EQ(queue->getSize(), 0u);
}
