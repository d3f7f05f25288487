#pragma once
// The relief dialogs. ReliefLayer shows whether relief wealth can be claimed
// now, claims it for the fishing game, sends the player to the shop when it
// cannot be claimed, and links to the money box and the fortune cat.
// GetReliefLayer, opened from the task dialog, claims relief through the
// general relief request. Both read the relief record of the data store.
//
// The start-up binds ReliefLayer under "ReliefLayer" in the screen registry
// so the hall core can open it by name.
#include <optional>
#include <string_view>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

// What the relief dialog shows for a relief status.
struct ReliefView {
    bool amount = false;       // the amount panel with the record's Wealth
    bool count = false;        // the claims-left panel with CurrentCount
    bool countAtImage = false; // the claims-left panel moved to where the not-claimable image is
    bool noReliefImage = false;
    std::string_view noReliefTexture;  // a picture in place of the layout's, or empty
    bool claim = false;        // the claim button shown (and enabled)
    bool shop = false;
    bool operator==(const ReliefView&) const = default;
};
// Nothing for a status that is absent or unknown: the layout stays as it is.
std::optional<ReliefView> reliefViewOf(std::optional<int64_t> status);

// The dialogs the relief links may open: only these, whatever the link file names.
core::RefPtr<engine::Node> createReliefLink(std::string_view reliefName);

class ReliefLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/relief_layer";
    static constexpr const char* kLinkFile = "images/ReliefFund/reliefConfig.json";
    static constexpr const char* kNoReliefTexture3 = "images/ReliefFund/21.png";
    // The fishing game, whose relief this dialog claims.
    static constexpr int64_t kReliefGameId = 410;

    // new(): the dialog with the default dimming; the caller adds it to the running scene.
    static core::RefPtr<ReliefLayer> create() { return DialogBase::create<ReliefLayer>(); }

    void onEnter() override;
    void onGetReliefBtnClick();
    void onShopBtnClick();
    void handleGetReliefWealth(bool ok, const core::Json& reply);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void buildLinks();
    void showStatus();

    engine::Node* _bg = nullptr;
    engine::ui::Button* _getBtn = nullptr;
    bool _canClaim = false;
};

class GetReliefLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/get_relief_layer";

    static core::RefPtr<GetReliefLayer> create() { return DialogBase::create<GetReliefLayer>(); }

    void onEnter() override;
    void handleGetReliefWealth(bool ok, const core::Json& reply);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _bg = nullptr;
    bool _empty = false;
};

}  // namespace hall
