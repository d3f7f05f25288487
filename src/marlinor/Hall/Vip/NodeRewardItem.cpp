#include "marlinor/Hall/Vip/NodeRewardItem.h"

#include <cmath>

namespace marlinor {

core::RefPtr<NodeRewardItem> NodeRewardItem::create(const core::Json& entry) {
    auto node = core::make<NodeRewardItem>();
    node->init(entry);
    return node;
}

void NodeRewardItem::init(const core::Json&) {}

void NodeRewardItem::fillDetails(const std::vector<std::string>&) {}

void NodeRewardItem::show() {}

double NodeRewardItem::detailLineHeight(size_t bytes) { return std::ceil(static_cast<double>(bytes) / 45.0) * 20; }

}  // namespace marlinor
