#pragma once
// One cell of the bag's grid: the item's picture, its amount ("x" and the
// amount as the bag shows it), the equipped mark and the selection mark. The
// cell keeps its own copy of the item record and recomputes the record's
// status whenever its amount, time left or equipped mark changes.
//
// A tap on a cell that is not selected calls the click callback the bag gave
// it; the cell's button lets touches through so the grid still scrolls.
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeBagItem : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bag/nodeBagItem.csb";
    using ClickCallback = std::function<void(NodeBagItem*)>;

    static core::RefPtr<NodeBagItem> create();

    void setItemInfo(const core::Json& record);
    const core::Json& getItemInfo() const { return _record; }
    int64_t itemId() const;
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void setEquiped(bool equipped);
    // A clock item always holds 1.
    void setAmount(double amount);
    double getAmount() const;
    void setExpiredTime(int64_t seconds);
    void addClickEventListener(ClickCallback callback) { _onClick = std::move(callback); }
    // False only for a record that hides the action button.
    bool isBtnShow() const { return _btnShow; }
    // The status the record's action button shows now.
    const std::string& statusKey() const { return _statusKey; }
    // A cell whose action is decided by the bag (a web prize) keeps this status.
    void forceStatus(const std::string& key);

    void onClick();

private:
    void recomputeStatus();
    void showAmount();

    core::RefPtr<engine::Node> _root;
    core::Json _record;
    std::string _statusKey;
    std::string _forcedStatus;
    bool _btnShow = true;
    bool _selected = false;
    ClickCallback _onClick;
};

}  // namespace marlinor
