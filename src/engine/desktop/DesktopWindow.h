#pragma once
// The desktop window: an SDL window shaped like the design resolution
// (resizable; the director fits every shape by its height), drawing the
// running scene at every frame's draw step, and turning the player's input
// into the engine's: the left mouse button is one finger, Escape the device
// back key, typed text goes to whoever takes it (the focused edit box), and
// the window's close button is a close request.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Director;
class Scene;
class SdlRenderer;
struct FrameRecord;

class DesktopWindow {
public:
    struct Handlers {
        std::function<void()> closeRequested;
        // Typed text (UTF-8) and the erase key, for the focused text input.
        std::function<void(const std::string& text)> textTyped;
        std::function<void()> deleteBackward;
        std::function<void()> returnPressed;
    };

    // Opens the window; nullptr (and one log line) when it cannot, as when
    // there is no display to open it on.
    static std::unique_ptr<DesktopWindow> open(Director& director, const std::string& title);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void setHandlers(Handlers h) { _handlers = std::move(h); }

    // Installs the director's draw hook and the engine's image-size and text
    // metrics lookups; the destructor removes them.
    void attach();
    // Takes the window's pending events; input goes to the director's queue.
    void pollEvents();
    // Draws the scene once more and saves it as a PNG file; false (and one log line) on failure.
    // With a record, what that frame drew goes into it too.
    bool saveScreenshot(Scene* scene, const std::string& path, FrameRecord* record = nullptr);

    SDL_Window* window() const { return _window; }

private:
    DesktopWindow(Director& director, SDL_Window* window, SDL_Renderer* renderer);
    void syncFrameSize();
    // A window point (in window coordinates) in design space.
    void toDesign(int x, int y, double& dx, double& dy) const;

    Director& _director;
    SDL_Window* _window;
    SDL_Renderer* _renderer;
    std::unique_ptr<SdlRenderer> _drawer;
    Handlers _handlers;
    bool _mouseDown = false;
    bool _attached = false;
};

}  // namespace engine
