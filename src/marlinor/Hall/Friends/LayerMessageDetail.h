#pragma once
// One friend mail (a web mail of type 2) with its one attachment, which the
// player receives here. Opened from the own message board's friend-mail
// button with the newest friend mail.
#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/NodeReward.h"

namespace marlinor {

class LayerMessageDetail : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/friends/layerMessageDetail.csb";
    static constexpr const char* kImages = "marlinor/hall/images/Friends/LayerMessageDetail/";
    LayerMessageDetail() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerMessageDetail"); }
    void onEnter() override;
    // The attachment's reward entry (image, name, amount).
    static RewardEntry attachmentEntry(const core::Json& attachment);

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void onButton();
    void onReceive(bool ok, const core::Json& reply);
    void closeNow();

    core::Json _mail = core::Json::object();
    RewardEntry _reward;
};

}  // namespace marlinor
