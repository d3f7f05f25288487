#pragma once
// The red-packet exchange shop: a grid of the goods of the server's list that
// RedPkgConfig knows, in the list's Sort order, grey when sold out; a tap
// checks the phone binding, then the VIP level, then opens the exchange dialog.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Hall/RedPkg/LayerRedPkg.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

// The red-packet shop's own widget base (the fishing shop has another of the
// same name): a widget made from its class's own layout and one
// configuration entry. Its background takes touches without swallowing them
// (the grid still scrolls); a touch that did not move acts like btnBuy.
namespace redPkg {

class NodeShopBase : public engine::Node {
public:
    const core::Json& entry() const { return _entry; }
    virtual void onBtnBuy();

protected:
    // csbFile: the concrete class's layout.
    void build(const char* csbFile, const core::Json& entry);
    virtual void initUI(const core::Json& entry) { (void)entry; }

    engine::Node* _root = nullptr;
    engine::ui::Widget* _imgBg = nullptr;
    engine::ui::Widget* _btnBuy = nullptr;
    core::Json _entry;
    bool _moved = false;  // the background's touch moved since it began
};

}  // namespace redPkg

class NodeExchangeItem : public redPkg::NodeShopBase {
public:
    static constexpr const char* csbFile = "marlinor/hall/ui/redPkg/NodeExchangeItem.csb";
    static constexpr const char* kNeedPhone = "你必须绑定手机后才可以进行兑换，是否前往绑定手机？";
    static constexpr const char* kNeedVip = "你贵族等级不足，是否升级贵族开启兑换?";

    static core::RefPtr<NodeExchangeItem> create(const core::Json& entry);
    void setSellOut(bool sellOut);
    bool sellOut() const { return _sellOut; }
    void onBtnBuy() override;

protected:
    void initUI(const core::Json& entry) override;

private:
    bool _sellOut = false;
};

class PanelExchange : public RedPkgPage {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/redPkg/panelExchange.csb";
    static constexpr int64_t kPageSize = 20;

    static core::RefPtr<PanelExchange> create(const engine::Size& size);
    void show() override;
    void onShopList(bool ok, const core::Json& reply);
    engine::ui::ScrollView* view() const { return _view; }
    bool requesting() const { return _requesting; }

    void onEnter() override;
    void onExit() override;

private:
    void request();

    engine::ui::ScrollView* _view = nullptr;
    bool _requesting = false;
};

}  // namespace marlinor
