#pragma once
// The lobby's head panel, amount displays, advert carousel and trumpet strip
// as they stand until their own screens replace them: they keep the places
// and operations the lobby scene uses and show the least that makes the
// lobby readable (the nickname, the two amounts, one advert picture).
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Text;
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

}  // namespace marlinor
