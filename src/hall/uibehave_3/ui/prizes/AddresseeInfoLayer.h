#pragma once
// The addressee form for physical goods: name, mobile number, street address
// and three cascading pick lists (province, city, district) from the shipped
// geography. It remembers the last addressee per user and fills itself with
// it; saving sends the exchange with the address.
//
// Award mode (the default): buying an award of the ticket shop; the form sends
// the exchange and closes at once, the prize hall shows the answer. Prize mode
// (showWithPrize): a held prize delivered; the form waits for the answer,
// shows it and closes.
//
// The remembered addressee is personal data: it is kept as one JSON object in
// the per-user settings (any text in any field comes back as it was) and never
// logged.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Json.h"
#include <nlohmann/json.hpp>
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

namespace addressee {
struct Detail {
    std::string address, name, tel, province, city, district;
    friend bool operator==(const Detail&, const Detail&) = default;
};
// The saved text of a detail, and back (an empty or unreadable text gives empty fields).
std::string toText(const Detail& detail);
Detail fromText(const std::string& text);
// What is wrong with the form, in the order it is checked: the toast's text, or nothing.
std::optional<std::string> check(const Detail& detail);
}  // namespace addressee

class AddresseeInfoLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/addressee_info_layer";
    static constexpr int kTelLength = 11;

    // new(colour, id): the award's template id, or the held prize's id in prize mode.
    static core::RefPtr<AddresseeInfoLayer> create(const core::Value& id) {
        return DialogBase::create<AddresseeInfoLayer>(std::nullopt, {id});
    }
    void showWithPrize();
    // The opener also hears the answer of the request this form sends (the
    // award's ticket exchange or the held prize's delivery); bind it to the
    // opener with askerReply.
    void setOpenerAnswer(std::function<void(bool ok, const core::Value& reply)> answer) {
        _openerAnswer = std::move(answer);
    }

    void onEnter() override;
    void onExit() override;

    void onSaveBtnClick();
    void handlePrizeExchangeCallback(bool ok, const core::Json& reply);
    // The pick lists: 0 provinces, 1 cities, 2 districts.
    enum Level { kProvince = 0, kCity = 1, kDistrict = 2 };
    void toggleList(Level level);
    void choose(Level level, size_t index);
    engine::ui::ScrollView* pickList(Level level) const { return _levels[level].list; }
    engine::ui::EditBox* nameBox() const { return _nameBox.get(); }
    engine::ui::EditBox* telBox() const { return _telBox.get(); }
    engine::ui::EditBox* addressBox() const { return _addressBox.get(); }
    engine::ui::Text* levelText(Level level) const { return _levels[level].text; }

protected:
    void onCreate(const core::Args& args) override;
    void onEnterTransitionFinish() override;
    void onClose() override;

private:
    struct LevelWidgets {
        engine::ui::Text* text = nullptr;
        engine::ui::ScrollView* list = nullptr;
        core::RefPtr<engine::ui::Widget> item;
        core::Json entries = core::Json::array();  // what the list shows, in file order
    };
    void fillList(Level level, const core::Json& entries);
    void editBoxReturn(engine::ui::EditBox* box, const std::string& event);
    void showAddress(const std::string& text);

    core::Value _id;
    bool _prizeMode = false;
    EditCloseFlag _editClose;
    bool _waiting = false;  // a delivery in flight: another tap sends nothing until its answer
    std::function<void(bool, const core::Value&)> _openerAnswer;
    engine::Node* _root = nullptr;
    engine::Node* _background = nullptr;
    core::RefPtr<engine::ui::EditBox> _nameBox, _telBox, _addressBox;
    engine::ui::Text* _addressLabel = nullptr;
    std::string _addressPlaceHolder;
    std::array<LevelWidgets, 3> _levels;
};

}  // namespace hall
