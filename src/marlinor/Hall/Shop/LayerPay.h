#pragma once
// The payment dialog of the lobby: pays money for a V币 pack, a month card
// or the top-up pack a purchase short of V币 offers. One instance at a time
// ("LayerPay.startPay" makes it or reuses it). After the real-name check it
// pays at once when there is one channel (never shown), else shows one button
// per channel. The payment result shows the goods and runs the success
// action (the dialog then goes), or the failure's text (the dialog stays for
// another try). A payment's results come back to the dialog that started it,
// not through the hub's result event that every screen hears.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/PayChannels.h"

namespace engine::ui {
class ListView;
}  // namespace engine::ui

namespace marlinor {

class LayerPay : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/shop/layerPay.csb";
    static constexpr const char* kPayButtons = "marlinor/hall/images/SunvaleCommon/pay/";
    static constexpr double kResultDelay = 1.0;

    // Makes the instance when none exists (added to the running scene), then shows the record.
    static LayerPay* startPay(const core::Json& record, std::function<void()> onSuccess = {});
    static LayerPay* instance();
    static void registerAction();

    LayerPay() : LayerBase({kCsbFile, {0, 0, 0, 0}, true}) {}
    void showRecord(const core::Json& record, std::function<void()> onSuccess);
    // A tap on a channel's button (0-based).
    void payWith(size_t index);
    const std::vector<PayChannels::Channel>& channels() const { return _channels; }

protected:
    void initUI(const core::Args& args) override;
    void onHideEnd() override;

private:
    void onResult(int code, const core::Json& record, const std::function<void()>& onSuccess);

    core::Json _record;
    std::function<void()> _onSuccess;
    std::vector<PayChannels::Channel> _channels;
};

}  // namespace marlinor
