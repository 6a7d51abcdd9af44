#pragma once
// Application services: the platform the game runs on, its identifier, opening
// links (http, https and market only; never through a shell), quitting, the
// graphics quality level, and the cursor and screen state the window applies.
#include <functional>
#include <string>
#include <string_view>

namespace prowl {

enum class RuntimePlatform { Desktop, Android, WebBrowser };

class Application {
public:
    static inline RuntimePlatform platform = RuntimePlatform::Desktop;
    static inline std::string identifier = "com.prowl.wildhunt";

    // Refuses (and logs) anything but an http, https or market link.
    static bool OpenURL(std::string_view url);
    static bool IsAllowedUrl(std::string_view url);
    // The window installs SDL_OpenURL here; tests install a recorder.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static void Quit();
    static bool quitRequested();

    static int GetQualityLevel();
    // Clamped to 0..5.
    static void SetQualityLevel(int level);
};

enum class CursorLockMode { None, Locked, Confined };

struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
};

struct Resolution {
    int width = 1280;
    int height = 720;
};

struct Screen {
    static inline int width = 1280;       // window size in pixels
    static inline int height = 720;
    static inline bool fullScreen = false;
    static inline Resolution currentResolution{1280, 720};  // the display's
    // Asks the window for a size and full-screen state.
    static void SetResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
        changeRequested = true;
    }
    static inline bool changeRequested = false;
};

}  // namespace prowl
