#pragma once
// The battle's discount packs: one pack picture a page, with a buy button and
// arrows, over the packs whose quest the player still holds open. The battle
// gives the buy callback (it opens the payment chooser) and calls
// updatePkgState after its scene message and after a paid pack; other screens
// ask for one pack through the "Nerit_OpenDiscountPackage" event.
//
// Each page names its pack, what it gives and its price from the pack table
// (PkgConfig) over the pack's picture.
//
// The layer starts hidden with no pack; neither show nor the pack event shows
// anything until updatePkgState has found a pack. Each rebuild posts
// "UpdatePkgBtn" with whether any pack is left.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

namespace marlinor {

class PkgLayer : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/game/ui/layer/discount_pkg_layer.csb";
    static constexpr const char* kPictureFolder = "marlinor/game/images/discount_pkg/";
    static constexpr double kLayerScale = 1.2;
    static constexpr const char* kClickSound = "sunvaleSound/click.mp3";

    // The server's fixed quest of each pack, and the pack's picture.
    struct QuestPkg {
        int64_t questId;
        int64_t pkgId;
        const char* picture;  // in kPictureFolder
    };
    static const std::vector<QuestPkg>& questPkgs();
    // A pack with a picture; every other id (0, -1, ...) is not a pack.
    static bool isValidPkg(int64_t pkgId);
    static std::optional<int64_t> pkgOfQuest(int64_t questId);
    // The picture's path; "" for an id that is not a pack.
    static std::string pictureOf(int64_t pkgId);
    // A pack's contents and price as the page shows them ("金蛋 ×70000", "¥6");
    // empty for a pack without a row.
    static std::string contentsOf(int64_t pkgId);
    static std::string priceOf(int64_t pkgId);

    static core::RefPtr<PkgLayer> create();
    PkgLayer();

    // Shows the layer on the current pack; nothing while there is none.
    void show() override;
    // The close button: the close action the battle set, else hide.
    void onBtnClose() override;
    void setCloseAction(std::function<void()> action) { _closeAction = std::move(action); }
    void setButtonCallback(std::function<void(int64_t pkgId)> hook) { _buy = std::move(hook); }
    // What the buy button does for a pack: the buy callback, when set.
    void buy(int64_t pkgId);
    // Rebuilds the available packs from the player's open quests.
    void updatePkgState();
    // How many times updatePkgState ran (the battle's tests read it).
    int stateUpdates() const { return _stateUpdates; }

    // Page turns of the arrows: one back, one on; ignored at either end.
    void onBtnLeft();
    void onBtnRight();

    int64_t getCurPkgId() const { return _curPkgId; }
    // The available packs, ascending.
    const std::vector<int64_t>& getAvailablePkgs() const { return _pkgs; }
    // 1-based.
    int getCurPage() const { return _curPage; }

protected:
    void initUI(const core::Args& args) override;
    void registerEventListener(const core::Args& args) override;

private:
    // A pack asked for by another screen.
    void onOpenDiscountPkg(int64_t pkgId);
    void loadCurPkgPicture();
    void updateArrows();

    int64_t _curPkgId = -1;
    std::vector<int64_t> _pkgs;
    int _curPage = 1;
    std::function<void(int64_t)> _buy;
    std::function<void()> _closeAction;
    int _stateUpdates = 0;

    engine::ui::ImageView* _imgPkg = nullptr;
    engine::ui::Text* _textName = nullptr;
    engine::ui::Text* _textItems = nullptr;
    engine::ui::Text* _textPrice = nullptr;
    engine::ui::Widget* _btnBuy = nullptr;
    engine::ui::Widget* _btnLeft = nullptr;
    engine::ui::Widget* _btnRight = nullptr;
};

}  // namespace marlinor
