#pragma once
// Stand-in of the payment chooser for one discount pack until the battle
// features are built: created with a row of the pack table.
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/Config/PkgConfig.h"

namespace marlinor {

class PayLayer : public engine::Node {
public:
    static core::RefPtr<PayLayer> create(const PkgConfig::Pkg& row);
    explicit PayLayer(const PkgConfig::Pkg& row) : _row(row) { setVisible(false); }

    void setRecharge(const PkgConfig::Pkg& row) { _row = row; }
    // Shows the chooser for the row given last.
    void startPay() {
        ++_payStarts;
        setVisible(true);
    }
    int64_t getCurRechargeId() const { return _row.id; }
    void hide() { setVisible(false); }
    int payStarts() const { return _payStarts; }

private:
    PkgConfig::Pkg _row;
    int _payStarts = 0;
};

}  // namespace marlinor
