#pragma once
// The lobby's function buttons: one small widget per kind ("BtnShop") that
// loads its own layout, opens one dialog when tapped and keeps a red dot
// (and for some a number) telling the player something waits. The lobby
// scene makes one per row of the channel table's button rows
// (`BtnBase::make(btnType)`); the battle places a `BtnTask`.
//
// Layout: the class's own file with the tappable `btn` (the widget takes its
// size) and, in most, the red dot `imgRedDot`. Members register their
// listeners when they enter the scene and remove them when they leave.
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

namespace marlinor {

class BtnBase : public engine::ui::Widget {
public:
    static constexpr const char* kLayoutFolder = "marlinor/hall/ui/Btns/";

    template <class T>
    static core::RefPtr<T> create() {
        auto button = core::make<T>();
        static_cast<BtnBase*>(button.get())->build();
        return button;
    }
    // The member named by a button row (the family's classes by name); null,
    // with a log line, for a kind nobody made.
    using Kinds = core::FactoryRegistry<core::RefPtr<BtnBase>>;
    static Kinds& kinds();
    static core::RefPtr<BtnBase> make(std::string_view btnType);

    // kind: the class name ("BtnShop"), also the widget's name; layout: its file under the folder.
    BtnBase(std::string kind, std::string layout);

    bool isTipVisible() const;
    const std::string& kind() const { return _kind; }
    engine::ui::Button* getBtn() const { return _btn; }

protected:
    virtual void initUI() {}
    virtual void onBtnClick() {}
    // The red dot on or off (nothing when the layout has none).
    void setTipVisible(bool visible);
    // `numTip` shows n and the dot shows when n is above 0.
    void setTipNumber(int64_t n);

    core::RefPtr<engine::Node> _root;
    engine::ui::Button* _btn = nullptr;
    engine::Node* _imgRedDot = nullptr;
    engine::Node* _numTip = nullptr;  // a text or a digit strip

private:
    void build();

    std::string _kind;
    std::string _layout;
};

}  // namespace marlinor
