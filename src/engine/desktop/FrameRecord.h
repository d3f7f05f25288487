#pragma once
// What one drawn frame put on screen, node by node in drawing order: where
// each node lies in the window, the clip it was drawn under, whether it
// painted anything of its own, the texts it drew (where, in which colour and
// size) and the pictures it named that were missing. Tools that check a
// screen read it beside the frame's pixels (the scene's JSON dump).
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Color.h"

namespace engine {

class Node;

struct FrameRecord {
    // Window pixels, y down.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Text {
        std::string text;
        Box box;          // the laid-out text (its advance and line height)
        Color4B colour;   // as drawn, opacity in alpha
        int pixels = 0;   // font size in window pixels, as drawn (the node's scale included)
        Color4B outline;  // alpha 0: none
    };
    struct Drawn {
        const Node* node = nullptr;
        Box box;                   // the node's content rectangle
        std::optional<Box> clip;   // the clip it was drawn under
        const Node* clipBy = nullptr;  // the node whose clipping that is
        bool painted = false;      // drew a picture, a fill or a shape of its own
        std::vector<Text> texts;
        std::vector<std::string> missing;  // pictures drawn as placeholders
    };
    int width = 0, height = 0;
    std::vector<Drawn> nodes;
};

}  // namespace engine
