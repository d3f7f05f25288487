#pragma once
// Sprite frames by name, read from atlas description files (format:
// docs/engine-caches.md). The code keeps an atlas's own name ("coin.plist");
// the cache reads that name with ".json" appended, through the search paths.
// A frame name is global: a later atlas that names a frame again replaces it.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/cache/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    // The process cache; sprites made from a frame name look it up here.
    static SpriteFrameCache* getInstance();

    // Frames on the texture the description names (or, when it names none,
    // the description's path with ".plist" replaced by ".png"), loaded
    // through the texture cache. Returns whether the description was read;
    // a missing or malformed file is one log line and adds nothing, a bad
    // frame entry is one log line and only that frame is left out.
    bool addSpriteFramesWithFile(std::string_view plist);
    // Frames on a texture already loaded (an atlas whose picture came in
    // asynchronously).
    bool addSpriteFramesWithFile(std::string_view plist, Texture2D* texture);
    // Frames on a named texture file.
    bool addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile);
    // The same from text; `source` names it in log lines and as the atlas
    // for removeSpriteFramesFromFile.
    bool addSpriteFramesWithData(std::string_view json, std::string_view source, Texture2D* texture,
                                 std::string_view textureFile = {});
    bool isSpriteFramesWithFileLoaded(std::string_view plist) const;

    void addSpriteFrame(core::RefPtr<SpriteFrame> frame, std::string_view name);
    // The frame, or null when no atlas had it.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    // The frames an atlas added (those another atlas has replaced since stay).
    void removeSpriteFramesFromFile(std::string_view plist);
    // Drops every frame; sprites that hold one keep theirs.
    void removeSpriteFrames();
    size_t frameCount() const { return _frames.size(); }

    // Bounds on what one description may ask for.
    static constexpr size_t kMaxFramesPerFile = 4096;

private:
    struct Entry {
        core::RefPtr<SpriteFrame> frame;
        std::string atlas;  // the description that added it, or ""
    };
    bool read(std::string_view plist, Texture2D* texture, std::string_view textureFile, bool textureGiven);
    void put(std::string_view name, core::RefPtr<SpriteFrame> frame, std::string_view atlas);

    std::map<std::string, Entry, std::less<>> _frames;
    std::set<std::string, std::less<>> _loadedFiles;
};

}  // namespace engine
