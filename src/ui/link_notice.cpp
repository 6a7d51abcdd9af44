/*
 * Hands a link to the browser and shows its address in the scene's notice. The static calls find
 * that notice, Show fills it and sets a deadline, and Update hides the box once the deadline
 * passes.
 */
#include "ui/link_notice.hpp"

#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"

namespace prowl {

bool LinkNotice::Open(const std::string& url) {
    const bool opened = Application::OpenURL(url);
    Report(url, opened);
    return opened;
}

void LinkNotice::Report(const std::string& url, bool opened) {
    if (LinkNotice* n = FindObjectOfType<LinkNotice>()) n->Show(url, opened);
    else if (!opened) Log::Warning("ui", "no link notice to show '" + url + "'");
}

void LinkNotice::Show(const std::string& url, bool opened) {
    Text* t = label.get();
    if (!t) return;
    t->text = (opened ? "Opening in your browser. If none comes up, the page is at\n"
                      : "No browser could be opened here. The page is at\n") +
              url;
    if (GameObject* b = box.get()) b->SetActive(true);
    // A second link shown meanwhile replaces the text and moves this deadline, so it gets its own
    // full six seconds.
    hideAt_ = Time::unscaledTime + kSeconds;
}

void LinkNotice::Update() {
    GameObject* b = box.get();
    if (b && b->activeSelf() && Time::unscaledTime >= hideAt_) b->SetActive(false);
}

}  // namespace prowl
