/*
 * Holds what differs between the ranking kinds, and the drawing that list rows and the own-rank
 * row share. A kind selects its layout, label name and icon through infoOf and its record field
 * through valueText, so a new kind needs a case in both. The drawing helpers find their widgets by
 * name, so a row's layout must contain those names.
 */
#include "plugin/vexoPluginRank/RankKind.h"

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "runtime/AppDelegateBase.h"
#include "plugin/vexoPluginRank/Utility.h"

namespace hall::vexoPluginRank {

const RankKindInfo& infoOf(RankKind kind) {
    static const RankKindInfo winRounds{"ui/hall/nodeVictoryRanking", "textWinNum", "images/Rank3/WinNum2.png"};
    static const RankKindInfo online{"ui/hall/nodeActiveRanking", "textOnlineTime", "images/Rank3/Active2.png"};
    static const RankKindInfo wealth{"ui/hall/nodeWealthRanking", "textWealth", "images/Rank3/Wealth2.png"};
    // Wealth leaves the switch and is returned below, which also gives a value outside the enum a
    // valid entry.
    switch (kind) {
        case RankKind::WinRounds: return winRounds;
        case RankKind::OnlineTime: return online;
        case RankKind::Wealth: break;
    }
    return wealth;
}

std::string valueText(RankKind kind, const core::Json& record) {
    switch (kind) {
        case RankKind::OnlineTime: return Utility::formatTime(core::jsonInt(core::member(record, "OnlineDuration")));
        case RankKind::WinRounds: return std::to_string(core::jsonInt(core::member(record, "WinRoundCount"))) + "局";
        case RankKind::Wealth: break;
    }
    // Integer division drops the remainder: 123456 gives "12万" and 9999 gives "0万".
    return std::to_string(core::jsonInt(core::member(record, "Wealth")) / 10000) + "万";
}

void showFace(engine::Node* row, int64_t customFaceId, int64_t faceId) {
    auto* face = engine::layout::seekWidget<engine::Node>(row, "imgFace");
    Utility::clipAndSetImg(face, runtime::theAppDelegateBase->loadFace(customFaceId, faceId), Utility::kFaceMask, 0.9);
    auto* frame = engine::layout::seekWidget<engine::Node>(row, "imgFaceFrame");
    frame->setVisible(true);
    // The clipped picture takes over the face widget's z-order, so one more puts the frame on top
    // of it.
    frame->setLocalZOrder(face->getLocalZOrder() + 1);
}

// The two ranges do not overlap, so at most one of medal and number is visible. Rank 2 loads
// images/Rank3/2.png, rank 4 shows "4", and 0 or less shows neither and answers false.
bool showRank(engine::Node* row, const core::Json& rankValue) {
    const int64_t rank = core::jsonInt(rankValue);
    auto* number = engine::layout::seekWidget<engine::ui::Text>(row, "numRanking");
    auto* medal = engine::layout::seekWidget<engine::ui::ImageView>(row, "imgTopThree");
    number->setVisible(rank > 3);
    medal->setVisible(rank >= 1 && rank <= 3);
    if (rank > 3) number->setString(std::to_string(rank));
    if (rank >= 1 && rank <= 3) medal->loadTexture("images/Rank3/" + std::to_string(rank) + ".png");
    return rank > 0;
}

}  // namespace hall::vexoPluginRank
