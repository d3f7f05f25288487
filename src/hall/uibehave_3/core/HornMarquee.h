#pragma once
// The horn banner's player, shared by the hall's marquee and the fishing
// lobby's: the plaza's broadcasts meant for the scroller wait in a queue and
// are shown one after another in a panel (each rises into place, stays, then
// runs out to the left while the next one rises), and every one of them goes
// into the shared log that the horn dialogs list. The text is a text element,
// never markup: what a player typed shows as typed.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Text;
}

namespace hall {

class HornMarquee {
public:
    // The panel the messages run in; the sample label in it gives their rest
    // position, anchor and font size, and the panel is emptied.
    HornMarquee(engine::Node* panel, const engine::ui::Text& sample);

    // A message with the scroller flag is queued and logged (and starts the
    // banner when it stands); any other is ignored.
    void handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text);

    bool isPlaying() const { return _playing; }
    size_t queued() const { return _queue.size(); }
    engine::Node* panel() const { return _panel; }

private:
    struct Record {
        std::string context;
        int64_t msgType = 0;
    };
    void showTrumpet(engine::Node* previous);

    engine::Node* _panel;
    engine::Vec2 _textPosition;
    engine::Vec2 _textAnchor;
    double _fontSize = 20;
    std::deque<Record> _queue;
    bool _playing = false;
};

}  // namespace hall
