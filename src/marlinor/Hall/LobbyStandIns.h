#pragma once
// The lobby's head panel, amount displays, advert carousel, trumpet strip and
// function buttons as they stand until their own screens replace them: they
// keep the places and operations the lobby scene uses and show the least that
// makes the lobby readable (the nickname, the two amounts, one advert
// picture, a button picture named by the button's kind).
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Text;
class Widget;
}

namespace marlinor {

class PanelHead : public engine::Node {
public:
    static core::RefPtr<PanelHead> create();
    // Shows the user's nickname.
    void updateUserInfo();

private:
    engine::ui::Text* _name = nullptr;
};

class NodeAmount : public engine::Node {
public:
    // A text centred on the amount's background widget.
    static core::RefPtr<NodeAmount> create(engine::Node* background);
    void setAmount(int64_t amount);
    int64_t getAmount() const { return _amount; }

private:
    engine::ui::Text* _text = nullptr;
    int64_t _amount = 0;
};

class NodeAds : public engine::Node {
public:
    static constexpr const char* kPicture = "marlinor/hall/images/ads/ad_1.png";
    static core::RefPtr<NodeAds> create();
    void setIsMainScene(bool isMainScene) { _isMainScene = isMainScene; }
    bool isMainScene() const { return _isMainScene; }

private:
    bool _isMainScene = true;
};

class LayerTrumpet : public engine::Node {
public:
    static core::RefPtr<LayerTrumpet> create();
};

// One function button of the lobby's button rows, by its kind ("BtnShop").
class BtnStandIn {
public:
    static constexpr double kSize = 70;
    static core::RefPtr<engine::ui::Widget> create(const std::string& btnType);
};

}  // namespace marlinor
