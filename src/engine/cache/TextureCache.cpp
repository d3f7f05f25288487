/*
 * Loads textures by file name and shares one object per resolved path. A direct request looks in
 * the map, then reads the file and takes the pixel size from its header. Queued requests are
 * served by a job posted to the frame inbox, which posts its successor before it loads, so one job
 * handles one request. The posted flag keeps a second live job from being posted, and the
 * generation number disarms a job left over from a full cancel.
 */
#include "engine/cache/TextureCache.h"

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/cache/ImageHeader.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

std::string TextureCache::keyFor(std::string_view path) const {
    // Two names of one file share one texture; a name no search path holds
    // keys as given, so a later miss finds nothing cached under it.
    std::string full = theFileUtils().fullPathForFilename(path);
    return full.empty() ? std::string(path) : full;
}

core::RefPtr<Texture2D> TextureCache::addImage(std::string_view path) {
    if (path.empty()) return nullptr;
    const std::string key = keyFor(path);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    // A failed load stores nothing in the map, so the next request for the same name tries the
    // file again.
    if (!theFileUtils().isFileExist(path)) {
        GC_WARN("texture: {} not found", path);
        return nullptr;
    }
    const FileUtils::Data bytes = theFileUtils().getDataFromFile(path);
    const auto header = readImageHeader(bytes.data(), bytes.size());
    if (!header) {
        GC_WARN("texture: {} is not a PNG or JPEG picture", path);
        return nullptr;
    }
    auto texture = core::make<Texture2D>(key, header->width, header->height);
    _textures.emplace(key, texture);
    return texture;
}

void TextureCache::addImageAsync(std::string_view path, AsyncCallback callback) {
    _pending.push_back({std::string(path), std::move(callback)});
    schedulePump();
}

void TextureCache::schedulePump() {
    if (_pumpPosted || _pending.empty()) return;
    _pumpPosted = true;
    const uint64_t generation = _generation;
    core::theFrameInbox().post([this, generation] { pump(generation); });
}

void TextureCache::pump(uint64_t generation) {
    // A stale job must leave before it touches the flag, which may by now belong to a job of the
    // new generation.
    if (generation != _generation) return;
    _pumpPosted = false;
    // Cancelling a single file can empty the queue while a job is still posted.
    if (_pending.empty()) return;
    Pending next = std::move(_pending.front());
    _pending.pop_front();
    // Posted before the callback, so a load the callback asks for waits its turn.
    schedulePump();
    core::RefPtr<Texture2D> texture = addImage(next.path);
    if (next.callback) next.callback(texture.get());
}

void TextureCache::unbindImageAsync(std::string_view path) {
    std::erase_if(_pending, [path](const Pending& p) { return p.path == path; });
}

void TextureCache::unbindAllImageAsync() {
    _pending.clear();
    ++_generation;
    _pumpPosted = false;
}

Texture2D* TextureCache::getTextureForKey(std::string_view path) const {
    auto it = _textures.find(keyFor(path));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(std::string_view path) {
    auto it = _textures.find(keyFor(path));
    if (it != _textures.end()) _textures.erase(it);
}

}  // namespace engine
