/*
 * Opens an SDL window with a renderer and ties it to the director. Opening goes in steps, and a
 * step that fails undoes the earlier ones and returns null. Once attached, the director's draw
 * hook paints the scene and presents it, and the engine's size queries are answered by the drawer.
 * Polled events are turned into calls on the event dispatcher or the handlers and put in the
 * director's input queue, while a close request is passed on at once. The mouse flag keeps a
 * touch's begin, moves and end paired.
 */
#include "engine/desktop/DesktopWindow.h"


#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/desktop/SdlImageLibrary.h"
#include "engine/desktop/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextMetrics.h"

namespace engine {

namespace {
// A variable that is set but empty counts as not set.
bool hasEnv(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
}
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(Director& director, const std::string& title) {
    // With no X display, no Wayland display and no runtime folder a Wayland
    // socket could lie in, there is nothing to show a window on: SDL is not
    // started, so the display libraries print nothing of their own.
    if (!hasEnv("SDL_VIDEODRIVER") && !hasEnv("DISPLAY") && !hasEnv("WAYLAND_DISPLAY") && !hasEnv("XDG_RUNTIME_DIR")) {
        GC_LOG("desktop: no display to open a window on");
        return nullptr;
    }
    // From here on each failure has to give the video subsystem back, since SDL counts how often
    // it was started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GC_LOG("desktop: no display to open a window on ({})", SDL_GetError());
        return nullptr;
    }
    // SDL falls back to drivers that show nothing when there is no display;
    // those count as a window only when asked for by name (as tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        GC_LOG("desktop: no display to open a window on");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The design shape, as tall as fits the screen comfortably.
    const Size design = director.getDesignResolutionSize();
    int height = static_cast<int>(design.height);
    SDL_Rect usable;
    // On a screen with 600 usable rows a 960x640 design gets 540 rows (nine tenths) and, by the
    // design's proportions, 810 columns. If the bounds cannot be had, the design height stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(height, static_cast<int>(usable.h * 0.9));
    height = std::max(height, 240);
    const int width = static_cast<int>(std::lround(height * design.width / design.height));
    // SDL reads this hint when a texture is created, so it has to be set before the first picture
    // is loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        GC_WARN("desktop: the window did not open ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        GC_WARN("desktop: no renderer for the window ({})", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info;
    GC_LOG("desktop: {}x{} window on {} ({})", width, height, SDL_GetCurrentVideoDriver(),
           SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?");
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(director, window, renderer));
}

// The director learns the frame size before anything is drawn. Text input stays on for the
// window's whole life, so typed text arrives whether or not a handler wants it.
DesktopWindow::DesktopWindow(Director& director, SDL_Window* window, SDL_Renderer* renderer)
    : _director(director), _window(window), _renderer(renderer),
      _drawer(std::make_unique<SdlRenderer>(renderer, director)) {
    syncFrameSize();
    SDL_StartTextInput();
}

// The installed hooks capture this object, so they are taken out first. The drawer's textures
// belong to the SDL renderer and must go before it, and the renderer before its window.
DesktopWindow::~DesktopWindow() {
    if (_attached) {
        _director.setDrawHook(nullptr);
        ImageSizes::setLookup(nullptr);
        TextMetrics::setMeasure(nullptr);
    }
    SDL_StopTextInput();
    _drawer.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Without a usable font the text measure is not installed, and the engine keeps whatever measure
// it had.
void DesktopWindow::attach() {
    _attached = true;
    _director.setDrawHook([this](Scene* scene) {
        _drawer->draw(scene);
        SDL_RenderPresent(_renderer);
    });
    ImageSizes::setLookup([this](const std::string& path) { return _drawer->imageSize(path); });
    if (_drawer->hasFont())
        TextMetrics::setMeasure([this](const std::string& text, const std::string&, double fontSize, double maxWidth) {
            return _drawer->measureText(text, fontSize, maxWidth);
        });
}

// A failed query or an empty output, as a minimised window may report, leaves the director's last
// frame size in force.
void DesktopWindow::syncFrameSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) _director.setFrameSize(w, h);
}

// In a window 800 units wide with 1600 pixels, x = 100 becomes pixel 200 before the director
// converts it. The lower bound of 1 keeps a window of no size from dividing by zero.
void DesktopWindow::toDesign(int x, int y, double& dx, double& dy) const {
    // Mouse positions are in window units; the frame is in renderer pixels (more on a HiDPI screen).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    Vec2 p = _director.convertToGL({x * double(pw) / std::max(ww, 1), y * double(ph) / std::max(wh, 1)});
    dx = p.x;
    dy = p.y;
}

// Input is queued and not dispatched here, so nothing in the scene runs in the middle of polling.
// The queued calls hold copies of the coordinates, as the event is overwritten by the next one.
void DesktopWindow::pollEvents() {
    auto* dispatcher = _director.getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (_handlers.closeRequested) _handlers.closeRequested();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncFrameSize();
                // The button may be released over another window and never reported here, so the
                // touch is cancelled now. With the flag cleared, a release that does arrive later
                // is ignored.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseDown) {
                    _mouseDown = false;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    double dx, dy;
                    toDesign(x, y, dx, dy);
                    _director.queueInput([dispatcher, dx, dy] { dispatcher->touchCancelled(0, {dx, dy}); });
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Motion events carry no button, so the button field is read only for the other
                // two. Motion and release count only while a touch is under way.
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEMOTION && !_mouseDown) break;
                if (e.type == SDL_MOUSEBUTTONUP && !_mouseDown) break;
                int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                double dx, dy;
                toDesign(x, y, dx, dy);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    // A second press without a release between them must not begin the same touch
                    // twice.
                    if (_mouseDown) break;
                    _mouseDown = true;
                    _director.queueInput([dispatcher, dx, dy] { dispatcher->touchBegan(0, {dx, dy}); });
                } else if (e.type == SDL_MOUSEMOTION) {
                    _director.queueInput([dispatcher, dx, dy] { dispatcher->touchMoved(0, {dx, dy}); });
                } else {
                    _mouseDown = false;
                    _director.queueInput([dispatcher, dx, dy] { dispatcher->touchEnded(0, {dx, dy}); });
                }
                break;
            }
            case SDL_KEYDOWN:
                // Repeats made by a held key are dropped, so one press gives one call.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    _director.queueInput([dispatcher] { dispatcher->keyPressed(KeyCode::KEY_BACK); });
                else if (e.key.keysym.sym == SDLK_BACKSPACE && _handlers.deleteBackward)
                    _director.queueInput([h = _handlers.deleteBackward] { h(); });
                else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && _handlers.returnPressed)
                    _director.queueInput([h = _handlers.returnPressed] { h(); });
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    _director.queueInput([dispatcher] { dispatcher->keyReleased(KeyCode::KEY_BACK); });
                break;
            case SDL_TEXTINPUT:
                // The text is copied into the queued call because it lives in the event. The
                // handler is copied too, so replacing the handlers later does not change calls
                // already queued.
                if (_handlers.textTyped)
                    _director.queueInput([h = _handlers.textTyped, text = std::string(e.text.text)] { h(text); });
                break;
            default:
                break;
        }
    }
}

// The record is asked for before drawing, since the drawer fills it in its next frame. The pixels
// are read before presenting, because the contents of the back buffer are not defined after that.
bool DesktopWindow::saveScreenshot(Scene* scene, const std::string& path, FrameRecord* record) {
    _drawer->recordNextFrame(record);
    _drawer->draw(scene);
    GC_LOG("desktop: screenshot {}: {} placeholders drawn", path, _drawer->placeholdersDrawn());
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        GC_ERROR("desktop: no frame to save ({})", SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        GC_ERROR("desktop: no memory for a {}x{} screenshot", w, h);
        return false;
    }
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (!ok) GC_ERROR("desktop: the frame could not be read ({})", SDL_GetError());
    // SDL_image is opened only once the pixels have been read, so a failed read does not load it
    // for nothing.
    const SdlImageLibrary* img = ok ? sdlImage() : nullptr;
    if (ok && (!img || img->savePNG(surface, path.c_str()) != 0)) {
        GC_ERROR("desktop: screenshot {} not written ({})", path, img ? SDL_GetError() : "no SDL_image");
        ok = false;
    }
    SDL_FreeSurface(surface);
    SDL_RenderPresent(_renderer);
    return ok;
}

}  // namespace engine
