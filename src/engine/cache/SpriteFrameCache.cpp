/*
 * Reads atlas descriptions from JSON and serves their frames by name. The overloads that take a
 * file go through read, which fetches the text and settles the texture; addSpriteFramesWithData
 * then checks each entry, and put stores it tagged with its source. That tag lets one atlas be
 * removed later without touching the others. Names are shared by the whole cache, so a later frame
 * replaces an earlier one of the same name. _loadedFiles is kept apart from the frames and records
 * which sources were read.
 */
#include "engine/cache/SpriteFrameCache.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrames.h"

namespace engine {

namespace {

// Accepts exactly count finite numbers. On failure out may be partly filled, so the caller must
// drop it.
bool readNumbers(const core::Json& j, size_t count, double* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<double>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// The folder part of a path, with its trailing '/', or "".
std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The atlas picture that a description names by default: its own name with
// ".plist" turned into ".png".
std::string defaultTextureFile(std::string_view plist) {
    std::string name(plist);
    const size_t dot = name.rfind(".plist");
    // The ending counts only at the very end: "ui/coins.plist" becomes "ui/coins.png", while
    // "ui/coins" just gains ".png".
    if (dot != std::string::npos && dot + 6 == name.size()) return name.substr(0, dot) + ".png";
    return name + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

void SpriteFrameCache::put(std::string_view name, core::RefPtr<SpriteFrame> frame, std::string_view atlas) {
    // Sprites find frames through the scene's lookup seam; the process cache
    // answers it once it holds a frame (a test's own lookup is left alone).
    if (this == getInstance() && !SpriteFrames::hasLookup()) {
        // Captures nothing and asks the cache at each lookup, so frames added or removed later are
        // seen.
        SpriteFrames::setLookup([](const std::string& frameName) -> std::optional<SpriteFrameInfo> {
            const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
            if (!f) return std::nullopt;
            return SpriteFrameInfo{f->getTextureFilename(), f->getRect(), f->isRotated(), f->getOffset(),
                                   f->getOriginalSize()};
        });
    }
    // The tag is replaced along with the frame, so a name taken over by a second atlas survives
    // the removal of the first.
    _frames[std::string(name)] = {std::move(frame), std::string(atlas)};
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) { return read(plist, nullptr, {}, false); }

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, Texture2D* texture) {
    // A null texture still counts as given: read then does not turn to the picture named in the
    // description.
    return read(plist, texture, texture ? std::string_view(texture->getPath()) : std::string_view(), true);
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile) {
    // The file name goes along with the texture, so the frames can still name their file when no
    // texture was loaded.
    return read(plist, TextureCache::getInstance()->addImage(textureFile).get(), textureFile, true);
}

bool SpriteFrameCache::read(std::string_view plist, Texture2D* texture, std::string_view textureFile, bool textureGiven) {
    // The suffix is added, not swapped: "ui/coins.plist" is read from "ui/coins.plist.json".
    const std::string file = std::string(plist) + ".json";
    if (!theFileUtils().isFileExist(file)) {
        GC_WARN("sprite frames: {} not found", file);
        return false;
    }
    const std::string text = theFileUtils().getStringFromFile(file);
    if (textureGiven) return addSpriteFramesWithData(text, plist, texture, textureFile);
    // The description names its picture relative to its own folder.
    const auto doc = core::parseJson(text);
    const core::Json* named = doc ? &core::member(*doc, "texture") : nullptr;
    // For "ui/coins.plist", a named "gold.png" becomes "ui/gold.png". Text that does not parse
    // takes the default name and goes on, and the call below parses it again and logs the failure.
    const std::string picture = named && named->is_string() && !named->get<std::string>().empty()
                                    ? folderOf(plist) + named->get<std::string>()
                                    : defaultTextureFile(plist);
    return addSpriteFramesWithData(text, plist, TextureCache::getInstance()->addImage(picture).get(), picture);
}

bool SpriteFrameCache::addSpriteFramesWithData(std::string_view json, std::string_view source, Texture2D* texture,
                                               std::string_view textureFile) {
    const auto doc = core::parseJson(json);
    const core::Json* frames = doc ? &core::member(*doc, "frames") : nullptr;
    // These checks cover the file as a whole and come before the first put, so a refused file
    // leaves the cache unchanged.
    if (!frames || !frames->is_object() || frames->size() > kMaxFramesPerFile) {
        GC_WARN("sprite frames: {} is not an atlas description", source);
        return false;
    }
    // A loaded texture's own path wins over the name passed in.
    const std::string textureName = texture ? texture->getPath() : std::string(textureFile);
    for (const auto& [name, entry] : frames->items()) {
        // rect needs no start value because a frame is built only after readNumbers has filled it.
        // An absent sourceSize leaves original at 0 by 0, which makes SpriteFrame use the
        // rectangle's size.
        double rect[4], offset[2] = {0, 0}, original[2] = {0, 0};
        const core::Json& rotated = core::member(entry, "rotated");
        const core::Json& off = core::member(entry, "offset");
        const core::Json& size = core::member(entry, "sourceSize");
        // rect is required and must have positive sides. The other members may be null, but a
        // value of the wrong kind spoils the frame instead of being ignored.
        const bool good = name.size() > 0 && readNumbers(core::member(entry, "rect"), 4, rect) && rect[2] > 0 &&
                          rect[3] > 0 && (rotated.is_null() || rotated.is_boolean()) &&
                          (off.is_null() || readNumbers(off, 2, offset)) &&
                          (size.is_null() || (readNumbers(size, 2, original) && original[0] > 0 && original[1] > 0));
        if (!good) {
            GC_WARN("sprite frames: {} has a bad frame \"{}\"", source, name);
            // A bad entry costs only itself, so true as the result does not mean that every frame
            // was stored.
            continue;
        }
        auto frame = core::make<SpriteFrame>(textureName, core::RefPtr<Texture2D>(texture),
                                             Rect(rect[0], rect[1], rect[2], rect[3]), rotated.is_boolean() && rotated.get<bool>(),
                                             Vec2(offset[0], offset[1]), Size(original[0], original[1]));
        put(name, std::move(frame), source);
    }
    // Reached even when no entry was good; the mark says that the description was read, not that
    // it gave frames.
    _loadedFiles.emplace(source);
    return true;
}

// The loading methods do not consult this themselves: asked again, they read the file again, so a
// caller who wants to avoid that must check first.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(std::string_view plist) const {
    return _loadedFiles.find(plist) != _loadedFiles.end();
}

void SpriteFrameCache::addSpriteFrame(core::RefPtr<SpriteFrame> frame, std::string_view name) {
    // Stored without a source, so removing an atlas by its file name leaves the frame in place.
    if (frame && !name.empty()) put(name, std::move(frame), {});
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    auto it = _frames.find(name);
    // The atlas it came from stays marked as loaded.
    if (it != _frames.end()) _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    // Goes by the tag of each frame, so frames added through addSpriteFramesWithData go too when
    // plist equals their source.
    std::erase_if(_frames, [plist](const auto& kv) { return kv.second.atlas == plist; });
    if (auto it = _loadedFiles.find(plist); it != _loadedFiles.end()) _loadedFiles.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both are emptied together, so no file is reported as loaded once its frames are gone.
    _frames.clear();
    _loadedFiles.clear();
}

}  // namespace engine
