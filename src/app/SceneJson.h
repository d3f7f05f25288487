#pragma once
// The running scene as one JSON document, for tools that check a screen
// against its frame (scripts/screen_check): every node the frame drew, in
// drawing order, with its window rectangle, clip, texts and their colours,
// its role (button, text, atlas, list, ...) and, for digit atlases, the
// character map. The format is in docs/screen-check.md.
#include <nlohmann/json.hpp>

namespace engine {
struct FrameRecord;
}

namespace app {

nlohmann::json sceneJson(const engine::FrameRecord& frame);

}  // namespace app
