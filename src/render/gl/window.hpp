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
    // Off: the keyboard, mouse, touch and controller are not fed to Input (a program
    // drives the game alone); closing and resizing still work.
    void SetDeviceInput(bool on) { deviceInput_ = on; }
    bool quitRequested() const { return quit_; }
    // Pushes Screen (size, full screen) and Cursor (visibility, lock) to SDL.
    void ApplyScreenState();
    void ToggleFullscreen();
    void Swap();
    // Size in pixels of the part of the drawable the game uses: all of it, or the
    // landscape band of a window taller than 5:3 (Letterbox); Screen gets the same
    // band in window units, and pointers arrive relative to it.
    int width() const { return width_; }
    int height() const { return height_; }
    // Where that band starts in the drawable, from the bottom left, and the full drawable.
    int viewX() const { return viewX_; }
    int viewY() const { return viewY_; }
    int drawableWidth() const { return fullW_; }
    int drawableHeight() const { return fullH_; }

private:
    void RefreshSize();
    void OpenControllers();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    int width_ = 0, height_ = 0;
    int viewX_ = 0, viewY_ = 0, fullW_ = 0, fullH_ = 0;
    float pointX_ = 0.f, pointY_ = 0.f;  // the band's top left in window units
    int windowW_ = 0, windowH_ = 0;
    bool quit_ = false;
    bool deviceInput_ = true;
    bool cursorVisible_ = true;
    int cursorLock_ = 0;
    int windowedW_ = 1280, windowedH_ = 720;
};

}  // namespace prowl
