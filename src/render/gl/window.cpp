/*
 * Opens the SDL window and GL context, then carries state both ways between SDL and the static
 * Input, Screen and Cursor. PumpEvents turns SDL events into Input calls, shifting pointer
 * positions by the band offset that RefreshSize keeps. Changes of size, full screen and cursor
 * travel the other way: they are written to Screen and Cursor first, and ApplyScreenState hands
 * them to SDL. Both paths end in RefreshSize when the size changes, the one place that measures
 * the window and writes the band back to Screen.
 */
#include "render/gl/window.hpp"

#include "engine/letterbox.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"

namespace prowl {

namespace {

// Scancodes name physical key positions, so the keyboard layout does not change the result. The
// two range cases need KeyCode's letters and digits to run in SDL's order: SDL_SCANCODE_C is 2
// past A and gives KeyCode::A + 2. SDL places 0 after 9, which is why it has its own case. Keys
// not listed give None, which PumpEvents drops.
KeyCode FromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    switch (s) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_F1: return KeyCode::F1;
    case SDL_SCANCODE_F2: return KeyCode::F2;
    case SDL_SCANCODE_F11: return KeyCode::F11;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    default: return KeyCode::None;
    }
}

KeyCode FromPadButton(int b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
    default: return KeyCode::None;
    }
}

KeyCode MouseKey(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    default: return KeyCode::None;
    }
}

// Stick values inside the dead zone count as centred.
float StickValue(Sint16 raw) {
    // Sint16 reaches -32768, which divides to slightly below -1, hence the clamp on that side
    // alone.
    float v = float(raw) / 32767.f;
    if (v < -1.f) v = -1.f;
    const float dead = 0.2f;
    if (v > -dead && v < dead) return 0.f;
    // Rescales what is left beyond the dead zone to 0..1, so the value grows from 0 at its edge
    // instead of jumping to 0.2: a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    return v > 0 ? (v - dead) / (1.f - dead) : (v + dead) / (1.f - dead);
}

// Looks at the environment alone and contacts no display server, so Open still has to cope with a
// display that is named but does not answer. A variable set to an empty string counts as unset.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// Returns a window together with its context, or nullptr with neither left behind, so Open can try
// again with another driver. The GL attributes have to be set before SDL_CreateWindow, because SDL
// picks the window's pixel format from them.
SDL_Window* CreateGlWindow(const WindowOptions& o, SDL_GLContext& ctx) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why RefreshSize measures both.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) return nullptr;
    ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

}  // namespace

// Takes things down in reverse: the context before the window it belongs to, and the subsystems
// last, since the calls above them need SDL running.
Window::~Window() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Window::Open(const WindowOptions& o) {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is left alone. The hint must come before
    // SDL_InitSubSystem, which is where the driver is chosen.
    if ((!forced || !*forced) && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (ok) window_ = CreateGlWindow(o, context_);
    // A null window_ covers both failures: video did not start, or it started but gave no window
    // or context. In the second case video is shut down first, because the driver is only chosen
    // again when the subsystem starts afresh.
    if (!window_) {
        Log::Warning("render", std::string("no window on the display (") + SDL_GetError() + "); using the offscreen driver");
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !(window_ = CreateGlWindow(o, context_))) {
            Log::Error("render", std::string("cannot open a GL ES 3 context: ") + SDL_GetError());
            return false;
        }
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Applies to the current context, so it has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    // A failure here is not fatal: the window opens and pad_ stays null.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenControllers();
    SDL_StartTextInput();
    // Kept even when starting in full screen, so that leaving it later has a window size to return
    // to.
    windowedW_ = o.width;
    windowedH_ = o.height;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) Screen::currentResolution = {mode.w, mode.h};
    Screen::fullScreen = o.fullscreen;
    // Drops any request made before the window existed; otherwise the first ApplyScreenState would
    // act on it over the options given here.
    Screen::changeRequested = false;
    RefreshSize();
    Log::Info("render", "window " + std::to_string(width_) + "x" + std::to_string(height_) + " on '" + driver() + "'");
    return true;
}

std::string Window::driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

// Holds one controller at a time: the loop stops at the first that opens and goes on to the next
// device if one fails. Does nothing while pad_ is set.
void Window::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

// Works out the band twice, in window units for Screen and pointers and in drawable pixels for GL.
// Running it again without a size change gives the same values, so callers need not check first.
void Window::RefreshSize() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &fullW_, &fullH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    Letterbox box = Letterbox::For(windowW_, windowH_);
    Screen::width = box.width;
    Screen::height = box.height;
    pointX_ = float(box.x);
    pointY_ = float(box.y);
    // The same band in drawable pixels (they differ from window units on high-density screens).
    Letterbox px = Letterbox::For(fullW_, fullH_);
    width_ = px.width;
    height_ = px.height;
    viewX_ = px.x;
    // Letterbox counts y from the top, GL from the bottom. In a drawable 900 high, a band 540 high
    // starting 100 from the top begins 900 - 100 - 540 = 260 from the bottom.
    viewY_ = fullH_ - px.y - px.height;
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The event is still taken off the queue, so input that arrives while devices are off is
        // lost, not delivered later.
        if (!deviceInput_ && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) RefreshSize();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat in SDL; only the first press goes on to Input and the full-screen
            // toggle.
            if (e.key.repeat) break;
            KeyCode k = FromScancode(e.key.keysym.scancode);
            bool down = e.type == SDL_KEYDOWN;
            // Acts on the press only, or the release would toggle back. The key itself still
            // reaches Input below.
            if (down && (k == KeyCode::F11 || (k == KeyCode::Return && (e.key.keysym.mod & KMOD_ALT)))) ToggleFullscreen();
            if (k != KeyCode::None) Input::KeyEvent(k, down);
            break;
        }
        case SDL_TEXTINPUT: Input::TextInput(e.text.text); break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. The finger cases below
            // already handle them, so letting these through would count each touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::SetMousePosition({float(e.motion.x) - pointX_, float(e.motion.y) - pointY_});
            Input::PointerInput(
                {PointerEvent::Type::Move, 0, {float(e.motion.x) - pointX_, float(e.motion.y) - pointY_}});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            KeyCode k = MouseKey(e.button.button);
            if (k != KeyCode::None) Input::KeyEvent(k, down);
            // Only the left button acts as pointer 0; the right and middle ones reach Input as
            // keys alone.
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::PointerInput({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                                     {float(e.button.x) - pointX_, float(e.button.y) - pointY_}});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
            // Touch ids start at 1; 0 is the mouse.
            int id = 1 + int(e.tfinger.fingerId & 0x3fffffff);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units before the band offset comes off: y 0.5 in a window 900 high with the band at
            // 100 gives 350.
            Input::PointerInput({type, id,
                                 {e.tfinger.x * float(windowW_) - pointX_, e.tfinger.y * float(windowH_) - pointY_}});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) OpenControllers();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal `which` is an instance id, not the device index used for opening, so
            // it is compared with the id of the open pad. Other controllers leaving change
            // nothing.
            if (pad_ && e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // An unplugged stick sends no centring event, so without these zeros its last
                // position would stay in force.
                Input::SetAxis("Horizontal", "pad", 0.f);
                Input::SetAxis("Vertical", "pad", 0.f);
                Input::SetAxis("LookHorizontal", "pad", 0.f);
                Input::SetAxis("LookVertical", "pad", 0.f);
                // Another controller already plugged in takes over at once.
                OpenControllers();
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::SetAxis("Horizontal", "pad", StickValue(e.caxis.value));
            // Stick up is negative in SDL and forward in the game.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Input::SetAxis("Vertical", "pad", -StickValue(e.caxis.value));
            // The right stick looks around (the follow camera's orbit).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) Input::SetAxis("LookHorizontal", "pad", StickValue(e.caxis.value));
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) Input::SetAxis("LookVertical", "pad", -StickValue(e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = FromPadButton(e.cbutton.button);
            if (k != KeyCode::None) Input::KeyEvent(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        default: break;
        }
    }
}

// Makes no SDL call itself; the window follows in ApplyScreenState.
void Window::ToggleFullscreen() { Screen::SetResolution(Screen::width, Screen::height, !Screen::fullScreen); }

void Window::ApplyScreenState() {
    if (!window_) return;
    if (Screen::changeRequested) {
        Screen::changeRequested = false;
        // Asks SDL for the real state instead of tracking it. The desktop full-screen flag
        // contains the SDL_WINDOW_FULLSCREEN bit, so this test catches it.
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (Screen::fullScreen != full) {
            // Must be read before the switch, while the window still has its windowed size. On the
            // way back that saved size is used, not the one in Screen.
            if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            SDL_SetWindowFullscreen(window_, Screen::fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!Screen::fullScreen) SDL_SetWindowSize(window_, windowedW_, windowedH_);
        } else if (!full && Screen::width >= 64 && Screen::height >= 64) {
            SDL_SetWindowSize(window_, Screen::width, Screen::height);
        }
        // Replaces the requested size in Screen with the band the window really gives.
        RefreshSize();
    }
    // cursorVisible_ and cursorLock_ hold what SDL was last told, so it is called on a change and
    // not every frame.
    if (Cursor::visible != cursorVisible_) {
        cursorVisible_ = Cursor::visible;
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (int(Cursor::lockState) != cursorLock_) {
        cursorLock_ = int(Cursor::lockState);
        // Both calls run on every change of lock state, so going from Locked to Confined, or to
        // neither, also releases the mode before it.
        SDL_SetRelativeMouseMode(Cursor::lockState == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, Cursor::lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace prowl
