#pragma once
// The lobby's horn dialog: the last 20 broadcasts of the shared log and those
// that come while it is open (a text already listed is not listed again),
// the horn count with a button that buys horns, and an edit field whose text
// is broadcast for one horn after a confirmation. After a send it waits for
// the plaza's horn update (which ends the wait, refused or not); with none it
// stops waiting after a while, so the same text may be sent again.
//
// Opened by the horn banner (LayerTrumpet) and by using the horn in the bag
// ("LayerTrumpetMessage.show" of the lobby actions).
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class EditBox;
class ListView;
class Text;
class TextAtlas;
}  // namespace engine::ui

namespace marlinor {

class LayerTrumpetMessage : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/message/layerTrumpetMessage.csb";
    static constexpr const char* kPage = "layerTrumpetMessage";
    static constexpr const char* kShowAction = "LayerTrumpetMessage.show";
    static constexpr int kMaxCharacters = 90;
    static constexpr int kSendTimeoutTag = 0x4f52;
    static constexpr const char* kLineColor = "#3F5C7D";
    static constexpr double kLineFontSize = 20;

    // Made, added to the running scene and shown.
    static LayerTrumpetMessage* open();
    static void registerAction();
    LayerTrumpetMessage() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) { setName("LayerTrumpetMessage"); }

    // "0" without horns, "99" from 99 on, else the count.
    static std::string hornCountText(std::optional<int64_t> count);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void onSendBtnClick();
    const std::vector<std::string>& listedTexts() const { return _listed; }
    const std::optional<std::string>& lastSent() const { return _lastSent; }
    engine::ui::EditBox* editBox() const { return _edit; }

protected:
    void initUI(const core::Args& args) override;

private:
    void insertItem(int64_t msgType, const std::string& text);
    void send(const std::string& text);
    void showHornCount();
    void endWait();
    static void buyHorns();

    engine::Node* _panelMessage = nullptr;
    engine::ui::ListView* _list = nullptr;
    engine::ui::TextAtlas* _numTrumpet = nullptr;
    engine::ui::EditBox* _edit = nullptr;
    std::vector<std::string> _listed;
    std::optional<std::string> _lastSent;
};

}  // namespace marlinor
