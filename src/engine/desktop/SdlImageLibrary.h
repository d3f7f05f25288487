#pragma once
// SDL_image, opened the first time the window needs it: for a picture that is
// not a PNG the engine's own reader takes (a JPEG), or to save a screenshot.
// The login scene and most runs need neither, so its codec libraries are not
// loaded at launch.
#include <SDL_image.h>

namespace engine {

// SDL_image's functions the window calls, each typed by its declaration.
struct SdlImageLibrary {
    decltype(&::IMG_LoadTexture) loadTexture;
    decltype(&::IMG_SavePNG) savePNG;
};

// Null when SDL_image is missing (logged once): such pictures are then drawn
// as placeholders and screenshots are not written.
const SdlImageLibrary* sdlImage();

}  // namespace engine
