#pragma once
// The player's head picture: the face of the hero of the equipped cannon
// skin, the head frame equipped in slot 41602 (41601 unless 41602-41607 or
// 1818 is; 1818 wins) and the VIP badge, greyed while the VIP is frozen.
// The lobby's head panel, the user centre and the settings dialog each put
// one in place of their `nodeHead`. Filled when it enters the scene.
#include <cstdint>
#include <optional>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

class NodeHead : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/head/nodeHead.csb";
    static constexpr const char* kFaceFolder = "marlinor/game/images/sunvale/head/";
    static constexpr const char* kFrameFolder = "marlinor/hall/images/head/";
    static constexpr int64_t kFrameSlot = 41602;
    static constexpr int64_t kDefaultFrame = 41601;
    static constexpr int64_t kLastPlainFrame = 41607;
    static constexpr int64_t kSpecialFrame = 1818;

    static core::RefPtr<NodeHead> create();

    void setHeadFrame(std::optional<int64_t> frameId);
    void setVipInfo(const Utility::VipInfo& info);
    void updateCustomFace();
    void updateHeadFrameSlotInfo();
    int64_t headFrame() const { return _frame; }

    void onEnter() override;

private:
    void build();

    core::RefPtr<engine::Node> _root;
    engine::Node* _imgFace = nullptr;
    engine::Node* _imgHeadFrame = nullptr;
    engine::Node* _imgVipLogo = nullptr;
    engine::Node* _numVipLevel = nullptr;
    int64_t _frame = kDefaultFrame;
};

}  // namespace marlinor
