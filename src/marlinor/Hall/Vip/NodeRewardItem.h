#pragma once
// One reward card of the VIP level-up show: a picture, its name and, while the
// card is held, a pop-up list of what the entry brings. show() plays the
// card's appearance; at its "End" frame the picture grows a little.
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class ListView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class NodeRewardItem : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/vip/nodeRewardItem.csb";
    // A picture path holding this marks a privilege picture (no card
    // background, a larger scale once shown).
    static constexpr const char* kPrivilegeMark = "imgVipPrivilege";
    static constexpr double kDetailWidth = 330;
    static constexpr double kBgWidth = 400;
    static constexpr double kBgMaxHeight = 300;

    // entry: {image, name, details: [text...]}.
    static core::RefPtr<NodeRewardItem> create(const core::Json& entry);
    NodeRewardItem() = default;

    // Starts the card's appearance.
    void show();

    bool isPrivilege() const { return _isPrivilege; }
    // The touch area; the show tests touches against it.
    engine::ui::Widget* getPanelItem() const { return _panelItem; }
    engine::Node* getPanelItemInfo() const { return _panelItemInfo; }
    engine::ui::ImageView* getImgItem() const { return _imgItem; }
    engine::Node* getImgBg() const { return _imgBg; }
    engine::ui::ListView* getListviewItemInfo() const { return _listviewItemInfo; }

    // A detail line's height for a text of that many bytes: 20 a started 45 bytes.
    static double detailLineHeight(size_t bytes);

private:
    void init(const core::Json& entry);
    void fillDetails(const std::vector<std::string>& details);

    bool _isPrivilege = false;
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
    core::RefPtr<engine::Node> _lineTemplate;
    engine::ui::ImageView* _imgItem = nullptr;
    engine::Node* _imgItemBg = nullptr;
    engine::Node* _textName = nullptr;
    engine::Node* _aniLight = nullptr;
    engine::ui::Widget* _panelItem = nullptr;
    engine::Node* _panelItemInfo = nullptr;
    engine::ui::ListView* _listviewItemInfo = nullptr;
    engine::Node* _imgBg = nullptr;
};

}  // namespace marlinor
