#pragma once
// Every texture loaded by file name, shared by everyone who names that file.
// A synchronous load answers at once; an asynchronous one answers on the main
// thread at the start of a later frame (one load a frame, in the order they
// were asked), never inside the call that asked. Pending asynchronous loads
// can be cancelled, so a screen that leaves early hears nothing more.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/cache/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // The texture, or null when the file could not be loaded.
    using AsyncCallback = std::function<void(Texture2D* texture)>;

    static TextureCache* getInstance();

    // The cached texture of the file, loading it first when needed. A file
    // that is not found, cannot be read or is not a PNG or JPEG picture
    // gives null and one log line.
    core::RefPtr<Texture2D> addImage(std::string_view path);
    // The same, answered on a later frame. The texture is cached before the
    // callback runs.
    void addImageAsync(std::string_view path, AsyncCallback callback);
    // Cancels the pending asynchronous loads of one file, or of every file.
    void unbindImageAsync(std::string_view path);
    void unbindAllImageAsync();
    size_t pendingAsyncCount() const { return _pending.size(); }

    // The cached texture of the file, or null; never loads.
    Texture2D* getTextureForKey(std::string_view path) const;
    void removeTextureForKey(std::string_view path);
    // Drops every texture; holders of one keep theirs.
    void removeAllTextures() { _textures.clear(); }
    size_t textureCount() const { return _textures.size(); }

private:
    struct Pending {
        std::string path;
        AsyncCallback callback;
    };
    std::string keyFor(std::string_view path) const;
    void schedulePump();
    void pump(uint64_t generation);

    std::map<std::string, core::RefPtr<Texture2D>, std::less<>> _textures;
    std::deque<Pending> _pending;
    // A cancel starts a new generation: a delivery posted before it does nothing.
    uint64_t _generation = 0;
    bool _pumpPosted = false;
};

}  // namespace engine
