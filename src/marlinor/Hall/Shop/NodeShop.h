#pragma once
// The shop's pieces: a board of up to four entries, the entry widget of each
// kind of shop row, and the VIP strip at the top of the shop.
//
// An entry buys on a tap of its picture that did not drag (the scroll area
// still scrolls under it) or on its buy button: a V币 pack pays through the
// payment dialog, every other kind opens the item purchase dialog.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

class NodeShopBase : public engine::ui::Widget {
public:
    static constexpr const char* kFolder = "marlinor/hall/ui/shop/";
    // The entry of a kind by its class name ("NodeShopGold"...); null for a name no kind has.
    static core::RefPtr<NodeShopBase> create(std::string_view kind, const core::Json& row);

    const core::Json& row() const { return _row; }
    engine::Node* root() const { return _root.get(); }
    void buy() { onBtnBuy(); }

protected:
    void build(const std::string& csbFile, const core::Json& row);
    virtual void initUI() {}
    // Default: the item purchase dialog with the row.
    virtual void onBtnBuy();

    core::Json _row;
    core::RefPtr<engine::Node> _root;
    bool _moved = false;
};

// A V币 pack: pays its price through the payment dialog.
class NodeShopGold : public NodeShopBase {
public:
    static constexpr const char* kCsbFile = "nodeShopGold_0.csb";

protected:
    void initUI() override;
    void onBtnBuy() override;
};

// A head-frame pack that comes with wealth.
class NodeShopWealth : public NodeShopBase {
public:
    static constexpr const char* kCsbFile = "nodeShopWealth_0.csb";

protected:
    void initUI() override;
};

class NodeShopItem : public NodeShopBase {
public:
    static constexpr const char* kCsbFile = "nodeShopItem_0.csb";
    // 10000 and more: the whole ten-thousands and "万".
    static std::string priceText(int64_t price);

protected:
    void initUI() override;
};

class NodeShopCannon : public NodeShopBase {
public:
    static constexpr const char* kCsbFile = "nodeShopCannon.csb";

protected:
    void initUI() override;
};

class NodeShopBoard : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/shop/nodeBoard.csb";
    static constexpr int kCapacity = 4;
    static core::RefPtr<NodeShopBoard> create();

    // At the next free slot; an entry beyond the capacity is ignored.
    void addItem(NodeShopBase* item);
    int count() const { return _count; }
    engine::Node* root() const { return _root.get(); }

private:
    core::RefPtr<engine::Node> _root;
    int _count = 0;
};

class PanelVipInfo : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/shop/panelVipInfo.csb";
    static constexpr int kTopLevel = 10;
    static core::RefPtr<PanelVipInfo> create();
    void setVipInfo(const Utility::VipInfo& info);

private:
    core::RefPtr<engine::Node> _root;
};

// The points the next level needs (0 without a row).
int64_t vipNeedExp(int64_t level);

}  // namespace marlinor
