#pragma once
// The advert carousel of the hall scene's game page ("hallAds/ads.json": the
// count, the dots' shift and the list of adverts). The pages stand as a ring
// with the shown advert always at page index 1 and its neighbours at 0 and 2,
// so that a turn either way, by the timer or by a swipe, has a page to scroll
// to; after each turn the pages rotate back round the shown one.
//
// The scene adds one to each game page it builds, so the timer and the touch
// listener go with the page when the scene rebuilds it.
#include <functional>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
namespace ui {
class PageView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace hall {

class AdvertCarousel : public engine::Node {
public:
    static constexpr double kAdvertSeconds = 3;
    // After a timed turn the page index is set back to 1 this much later.
    static constexpr double kResetSeconds = 0.9;
    static constexpr const char* kFrame = "images/Hall3/advertBg.png";

    // A tap on the shown advert, with the advert list and the advert's index:
    // 0 for the single-advert page, else the 1-based advert.
    using TapHandler = std::function<void(const core::Json& adverts, int index)>;

    // Takes over the page's "advertising_page", "activeimg" and "listPoint",
    // with a copy of pageExample for each advert page. The caller adds it to page.
    static core::RefPtr<AdvertCarousel> create(engine::ui::Widget* page, core::RefPtr<engine::ui::Widget> pageExample,
                                               TapHandler onTap);

    AdvertCarousel(engine::ui::Widget* page, core::RefPtr<engine::ui::Widget> pageExample, TapHandler onTap);

    engine::ui::PageView* _pageScrollView = nullptr;
    core::Json* _advert = nullptr;
    int _index = 0;   // 0-based index of the highlighted dot
    int _idx = 1;     // 1-based advert the tap opens
    int _pointMove = 0;
    bool _pageAutoMove = false;
    bool _isMoved = false;
    int _rotation = 0;
    engine::ui::Widget* _activeimg = nullptr;
    engine::ui::Widget* _pointNode = nullptr;
    // The adverts on the pages, in page order (1-based advert numbers).
    std::vector<int> _pageAdverts;

private:
    void initAdvert();
    void hide();
    void listenToTouches();
    void addPage(int advert);
    void stopAdvertTimer();
    void startAdvertTimer();
    void onAdvertTick();
    void onPageTurning();
    void refillPages();

    engine::ui::Widget* _page;
    core::RefPtr<engine::ui::Widget> _pageExample;
    core::RefPtr<engine::ui::Widget> _pointModel;
    core::RefPtr<engine::EventListenerTouchOneByOne> _advertTouch;
    TapHandler _onTap;
};

}  // namespace hall
