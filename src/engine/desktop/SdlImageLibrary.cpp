/*
 * Binds the two SDL_image functions on the first call and keeps the outcome: the filled table, or
 * null, without another try, when either fails to bind.
 */
#include "engine/desktop/SdlImageLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const SdlImageLibrary* sdlImage() {
    static const SdlImageLibrary* api = []() -> const SdlImageLibrary* {
        static SharedLibrary lib(GC_SDL_IMAGE_SONAME, "pictures other than PNG, and screenshots");
        static SdlImageLibrary img;
        const bool bound = lib.bind(img.loadTexture, "IMG_LoadTexture") && lib.bind(img.savePNG, "IMG_SavePNG");
        return bound ? &img : nullptr;
    }();
    return api;
}

}  // namespace engine
