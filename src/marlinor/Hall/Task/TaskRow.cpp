/*
 * Fills and styles a quest row by looking up its widgets by name, so any layout with those names
 * can be used. fillRow comes first and resets the finished mark; then the caller applies the
 * claimable or done look and sets the tap. claimFailure is the shared reading of a claim's answer
 * for both lists.
 */
#include "marlinor/Hall/Task/TaskRow.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "core/JsonUtil.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "marlinor/Common/Utility.h"

namespace marlinor::task {

// Examples: 3 of 8 gives 37.5, 12 of 10 gives 100, and a negative count gives 0. The goal check
// avoids dividing by zero, and working in doubles keeps the fraction.
double progressPercent(int64_t current, int64_t goal) {
    if (goal <= 0) return 0;
    return std::clamp(static_cast<double>(current) * 100.0 / static_cast<double>(goal), 0.0, 100.0);
}

void fillRow(engine::Node* row, const RowContent& content) {
    Utility::seekChildByName<engine::ui::Text>(row, "textTaskTip")->setString(content.title);
    Utility::seekChildByName<engine::ui::LoadingBar>(row, "barTask")
        ->setPercent(progressPercent(content.current, content.goal));
    // Affects the text alone, as the bar is clamped anyway: 12 of 10 reads "10/10" with
    // clampFigure and "12/10" without.
    const int64_t shown = content.clampFigure ? std::min(content.current, content.goal) : content.current;
    Utility::seekChildByName<engine::ui::Text>(row, "numTask")
        ->setString(std::to_string(shown) + "/" + std::to_string(content.goal));
    if (!content.icon.empty()) Utility::seekChildByName<engine::ui::ImageView>(row, "imgTaskIcon")->loadTexture(content.icon);
    if (content.reward) Utility::seekChildByName<engine::ui::Text>(row, "numReward")->setString(*content.reward);
    // A row may be filled again after a change of state, so the mark is hidden here and showDone
    // has to run after this call.
    Utility::seekChildByName(row, "imgTaskFinish")->setVisible(false);
}

void setTap(engine::Node* row, std::function<void()> onTap) {
    Utility::addClickEventForChild(row, "btnTask", std::move(onTap));
}

void showClaimable(engine::Node* row, const ClaimLook& look) {
    Utility::seekChildByName<engine::ui::ImageView>(row, "imgTaskBg")->loadTexture(kClaimableBg);
    Utility::seekChildByName<engine::ui::Button>(row, "btnTask")->loadTextureNormal(look.button);
    Utility::seekChildByName<engine::ui::ImageView>(row, "imgBtnText")->loadTexture(look.caption);
    // Without a barBg the bar keeps the background it has.
    if (look.barBg) Utility::seekChildByName<engine::ui::ImageView>(row, "imgBarBg")->loadTexture(look.barBg);
}

void showDone(engine::Node* row) {
    Utility::seekChildByName(row, "btnTask")->setVisible(false);
    Utility::seekChildByName(row, "imgTaskFinish")->setVisible(true);
    // The tint is set on the row itself; cascading has to be on for the pictures and texts below
    // it to turn grey too.
    hall::theGameClientLibUtil->setAllChildCascadeColorAndCascadeOpacityEnabled(row);
    row->setColor(kDoneTint);
}

// An empty optional means the claim was paid, so callers treat any value as the text to toast. A
// refusal with Message "x" returns "x".
std::optional<std::string> claimFailure(bool ok, const core::Json& reply) {
    const std::string failed(hall::ClientString::STRING_FAILED_TO_GET_DATA);
    if (!ok || !reply.is_object()) return failed;
    // Only an explicit false counts as a refusal; an object without IsSuccess is taken as paid.
    if (core::member(reply, "IsSuccess") != core::Json(false)) return std::nullopt;
    const std::string message = core::jsonText(core::member(reply, "Message"));
    return message.empty() ? failed : message;
}

}  // namespace marlinor::task
