#pragma once
// The user's per-game profile: a JSON text the game keeps on the plaza.
#include <string>

#include "core/Ref.h"

namespace runtime {

class GameProfile : public core::Ref {
public:
    const std::string& GetGameData() const { return gameData; }
    std::string gameData;
};

}  // namespace runtime
