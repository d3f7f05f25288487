#pragma once
// The online-gift dialog: the six gifts with the countdown to the next, the
// VIP bonus of each, and the daily-quest tab. It shares the button's status
// table; its game handlers belong to it and are skipped once it has gone.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/OnlineGift/OnlineGiftRules.h"

namespace marlinor {

class PanelQuest;

class LayerOnlineGift : public LayerBase {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/onlineGift/layerOnlineGift.csb";
    static constexpr const char* kImages = "marlinor/game/images/onlineGift/";

    static core::RefPtr<LayerOnlineGift> create(std::shared_ptr<OnlineGiftRules::Table> table, double countdown,
                                                int completedQuests, GameClient* client = nullptr);
    LayerOnlineGift(std::shared_ptr<OnlineGiftRules::Table> table, double countdown, int completedQuests,
                    GameClient* client);

    void onAccept(int gift);
    void showTab(bool gifts);
    bool mayReceive() const { return _mayReceive; }
    const std::string& refusal() const { return _refusal; }
    int availableCount() const { return _available; }
    const OnlineGiftCountdown& countdown() const { return _countdown; }

protected:
    void initUI(const core::Args& args) override;
    void onEnter() override;

private:
    void setVipTexts();
    void setGiftButtons();
    void countdownAtZero();
    void tomorrowTip();
    void onReceive(int gift, int64_t amount);
    void onAvailable(int gift);
    void onInfo(const core::Json& table);

    core::WeakRef<GameClient> _client;
    std::shared_ptr<OnlineGiftRules::Table> _table;
    OnlineGiftCountdown _countdown;
    int _quests = 0;
    int _available = 0;
    bool _mayReceive = false;
    std::string _refusal;
    Utility::VipInfo _vip;
    std::array<engine::Node*, OnlineGiftRules::kGifts> _items{};
    engine::Node* _numCountDown = nullptr;
    PanelQuest* _quest = nullptr;
};

}  // namespace marlinor
