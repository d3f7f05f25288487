#pragma once
// The fishing lobby's app commands ("rorevira://<command>?<query>" links of
// adverts, quests, activity pages and buttons), the sub-game start check and
// the quick-start room choice.
//
// Pop-ups are opened by name only from a registry that the lobby fills (no
// name from a link ever becomes a file or module path); an unknown name does
// nothing. Numbers from a link are parsed as whole numbers or ignored.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Registry.h"

namespace runtime {
class GameTreeNode;
class RoomInfo;
}  // namespace runtime

namespace marlinor {

class ClientLogic {
public:
    static constexpr const char* kScheme = "rorevira://";
    static constexpr const char* kShowUpdateGame = "LayerUpdateGame.showUpdateGame";

    // A pop-up module, by its path name ("marlinor/Hall/Bag/LayerBag"): its
    // opener makes one, adds it to the running scene and shows it on the page.
    using Opener = std::function<void(std::optional<int64_t> pageId)>;
    using Modules = core::FactoryRegistry<Opener>;
    static Modules& modules();

    struct Command {
        std::string name;
        std::map<std::string, std::string> query;
    };
    // The command of a text, or nothing when it has none of the form.
    static std::optional<Command> parse(std::string_view text);

    static void excuteUrlCmd(std::string_view text);
    // The opener of a module name ('.' read as '/'); empty when none is registered.
    static Opener registeModule(std::string_view name);
    // The name open_layer looks up: the bag for "UserInfo", and on a 64-bit
    // build a plug-in name moved under its "src/64bit/" folder.
    static std::string layerModuleName(std::string_view name, bool is64bit);
    static bool checkUpdateGame(int64_t gameId);
    static runtime::RoomInfo* fastStartGame(runtime::GameTreeNode* node);

private:
    static void openLayer(const Command& cmd);
};

}  // namespace marlinor
