#pragma once
// One mail of the lobby's mail dialog: its title, sending time and body, the
// cells of its attachment (five a line, each with the reward's icon, amount
// and received mark; an item's icon shows the item's information), and one
// button that receives the attachment, or closes once there is nothing to
// receive. Only the answer to its own receive request is taken: another
// detail's answer (or the mail dialog's list refresh) leaves it as it is.
//
// Opened by a row of LayerMail. Closing it by a touch outside its content
// tells the mail dialog (EVENT_MAIL_DETAIL_CLOSED), which lists the mail again.
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/core/MailList.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/NodeReward.h"

namespace engine::ui {
class ImageView;
class Widget;
class ScrollView;
}  // namespace engine::ui

namespace marlinor {

// The lobby's icon and name of a reward (the fishing utility's).
hall::RewardIcon lobbyRewardIcon(int64_t kind, int64_t itemId, const std::optional<std::string>& name);
// The reward pop-up's entries of gathered mail rewards.
std::vector<RewardEntry> mailRewardEntries(const hall::RewardList& list);
// A count in the digit font: the conversion's point written "/", a "." in front.
std::string mailAmountText(int64_t count);

class LayerMailDetail : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/mail/layerMailDetail.csb";
    static constexpr const char* kReceiveLabel = "marlinor/hall/images/Mail/labelRecieve.png";
    static constexpr const char* kConfirmLabel = "marlinor/hall/images/Common3/labelConfirm.png";
    static constexpr int kCellsPerLine = 5;
    static constexpr double kTallerBody = 100;

    // Made with the mail, added to the running scene and shown.
    static LayerMailDetail* open(const core::Json& mail);
    LayerMailDetail() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerMailDetail"); }

    void onEnter() override;
    void onExit() override;

    bool received() const { return _received; }
    size_t cellCount() const { return _cells.size(); }
    const hall::RewardList& rewards() const { return _rewards; }

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void buildAttachment();
    void onReceiveBtnClick();
    void onMailIdReceive(bool ok, const core::Json& reply);
    void showItemInfo(int64_t itemId, engine::Node* cell);
    void close();

    core::Json _mail;
    hall::RewardList _rewards;
    std::vector<hall::mail::AttachmentCell> _cells;
    bool _received = false;
    bool _infoByTap = false;
    bool _pending = false;  // this detail's receive request is under way: another tap sends nothing
    bool _bodyGrown = false;
    engine::Node* _panelContent = nullptr;
    engine::Node* _panelAttachment = nullptr;
    engine::Node* _panelItemInfo = nullptr;
    engine::ui::ScrollView* _scrollBody = nullptr;
    engine::ui::ImageView* _receiveLabel = nullptr;
    core::RefPtr<engine::ui::Widget> _cellTemplate;
};

}  // namespace marlinor
