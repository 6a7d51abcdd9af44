#pragma once
// Window: the SDL2 window with its OpenGL ES 3.0 context. With no display it falls
// back to SDL's offscreen driver (EGL, no X server). Between frames it pumps SDL
// events into Input (keys, mouse as pointer 0, touches, text, a game controller's
// left stick and buttons) and applies the Screen and Cursor state game code asks for.
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;
typedef struct _SDL_GameController SDL_GameController;

namespace prowl {

struct WindowOptions {
    std::string title = "Prowl";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; false (logged) on failure.
    bool Open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    // The video driver in use ("x11", "offscreen", ...).
    std::string driver() const;

    // Feeds this frame's events to Input; a close request sets quitRequested().
    void PumpEvents();
    bool quitRequested() const { return quit_; }
    // Pushes Screen (size, full screen) and Cursor (visibility, lock) to SDL.
    void ApplyScreenState();
    void ToggleFullscreen();
    void Swap();
    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void RefreshSize();
    void OpenControllers();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    int width_ = 0, height_ = 0;
    bool quit_ = false;
    bool cursorVisible_ = true;
    int cursorLock_ = 0;
    int windowedW_ = 1280, windowedH_ = 720;
};

}  // namespace prowl
