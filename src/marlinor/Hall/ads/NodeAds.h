#pragma once
// The lobby's advert banner: the adverts of "hallAds/ads.json" the player may
// see (by channel, end time and VIP level), turning by itself every 4 s and
// on a swipe, endlessly, with a dot per advert marking the one shown; a tap
// runs the advert's action (a game's game-box dialog, or an app command).
//
// The page view holds three pages, the one shown in the middle; after each
// turn the middle page shows the advert that scrolled in and the side pages
// its neighbours, so the banner wraps without a jump.
//
// Reached from the lobby scene, which makes one on its main level and on game
// levels and removes it when it leaves the level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ListView;
class PageView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

struct Advert {
    std::string imgName;
    int64_t gameId = 0;
    bool isBox = false;
    std::string urlEvent;
    std::optional<int64_t> startTime;
};

class NodeAdvertis : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/ads/NodeAds.csb";
    static constexpr const char* kAdsFile = "hallAds/ads.json";
    static constexpr const char* kImageFolder = "hallAds/";
    static constexpr const char* kStencil = "marlinor/hall/images/ads/advertBg.png";
    static constexpr const char* kComingSoon = "敬请期待！";
    static constexpr double kTurnInterval = 4;
    static constexpr double kMoveSlop = 10;

    static core::RefPtr<NodeAdvertis> create();
    // The adverts a player sees, in the file's order: the channel's, not ended
    // (when the server time is known), within the player's VIP level. A row
    // that does not read is left out with a log line.
    static std::vector<Advert> filterAds(const core::Json& file, std::string_view channel,
                                         std::optional<int64_t> serverTime, int64_t vipLevel);

    void setIsMainScene(bool isMainScene) { _isMainScene = isMainScene; }
    bool isMainScene() const { return _isMainScene; }
    const std::vector<Advert>& ads() const { return _ads; }
    // Positions in the advert list, from 1; the dot from 0.
    int centreIndex() const { return _centre; }
    int tapIndex() const { return _tap; }
    int dotIndex() const { return _dot; }
    // The advert the banner shows (the one a tap runs).
    const Advert* shown() const;

    void turnNext() { turn(1); }
    void turnPrevious() { turn(-1); }
    void onExit() override;

private:
    void build();
    void buildPages();
    void markDot(int index);
    void turn(int step);
    void onPageTurning();
    void refreshPages();
    void startAutoTurn();
    void stopAutoTurn();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded();
    void onTouchCancelled();
    void runTap();
    core::RefPtr<engine::ui::Widget> newPage(const Advert& advert) const;

    std::vector<Advert> _ads;
    int _centre = 1, _tap = 1, _dot = 0;
    bool _isMainScene = true;
    engine::Vec2 _touchStart;
    bool _moved = false;
    int _direction = 0;  // 1 to the next advert, 2 to the previous

    core::RefPtr<engine::Node> _root;
    engine::ui::PageView* _pageView = nullptr;
    engine::ui::ListView* _dots = nullptr;
    engine::Node* _frame = nullptr;
    core::RefPtr<engine::ui::Widget> _pageModel;
    core::RefPtr<engine::ui::Widget> _dotModel;
    core::RefPtr<engine::EventListenerTouchOneByOne> _touches;
};

}  // namespace marlinor
