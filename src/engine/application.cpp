/*
 * Opens links, keeps the quality level and passes quit requests on to the Engine. A link goes from
 * OpenURL through the IsAllowedUrl check to whatever function Opener() holds, which is
 * SpawnXdgOpen until SetUrlOpener replaces it, so a refused link does not reach the opener.
 */
#include "engine/application.hpp"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"

extern char** environ;

namespace prowl {
namespace {
int gQuality = 3;
// Without a window there is still a desktop: hand the link to xdg-open as one argument.
bool SpawnXdgOpen(const std::string& url) {
#ifdef __EMSCRIPTEN__
    (void)url;  // a browser has no programs to start; the window's opener handles links
    return false;
#else
    pid_t pid;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    // The link travels as one argv entry, so no shell splits or expands it. True means that the
    // program started, not that a page opened; the WNOHANG wait below returns at once.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
#endif
}
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> f = SpawnXdgOpen;
    return f;
}
}  // namespace

bool Application::IsAllowedUrl(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    // Lower case first, so that HTTPS passes as https.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    // Something must follow the colon: "market:" has size 7 and its colon at 6, and 7 > 7 is
    // false.
    return url.size() > colon + 1;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("app", "refused to open '" + std::string(url) + "': only http, https and market links");
        return false;
    }
    // An empty opener counts as a failure here, since calling an empty std::function would throw.
    bool ok = Opener() && Opener()(std::string(url));
    if (!ok) Log::Warning("app", "could not open '" + std::string(url) + "'");
    return ok;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

void Application::Quit() { Engine::Get().RequestQuit(); }
bool Application::quitRequested() { return Engine::Get().quitRequested(); }

int Application::GetQualityLevel() { return gQuality; }
void Application::SetQualityLevel(int level) {
    if (level < 0 || level > 5) Log::Warning("app", "quality level " + std::to_string(level) + " clamped to 0..5");
    gQuality = std::clamp(level, 0, 5);
}

}  // namespace prowl
