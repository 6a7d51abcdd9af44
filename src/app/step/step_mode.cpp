#include "app/step/step_mode.hpp"

#include <fstream>
#include <iostream>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/letterbox.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl {

namespace {
constexpr size_t kMaxLine = 4096;  // bytes; a longer line is refused whole

void Draw(Window& window, Renderer& renderer, UiDrawList& ui) {
    renderer.Render(window.width(), window.height());
    if (Scene* active = Engine::Get().ActiveScene()) {
        BuildUiDrawList(*active, window.width(), window.height(), ui);
        renderer.DrawUi(ui);
    }
}
}  // namespace

int AnswerLines(StepSession& session, std::istream& in, std::ostream& out) {
    for (std::string line; !session.over() && std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        out << (line.size() > kMaxLine ? StepSession::Error("line longer than 4096 bytes") : session.Answer(line))
            << '\n'
            << std::flush;
    }
    return 0;
}

int RunStepMode(const AppOptions& o, Window* window, Renderer* renderer) {
    UiDrawList ui;
    StepHost host;
    if (window && renderer) {
        window->SetDeviceInput(false);
        host.frame = [&] {
            window->PumpEvents();
            window->ApplyScreenState();
            Engine::Get().Frame(Time::fixedDeltaTime);
            Draw(*window, *renderer, ui);
            renderer->Present(window->viewX(), window->viewY(), window->drawableWidth(), window->drawableHeight());
            window->Swap();
        };
        host.shot = [&](const std::string& path) {
            Draw(*window, *renderer, ui);
            return renderer->SaveScreenshot(path);
        };
        host.closed = [&] { return window->quitRequested(); };
    } else {
        // The window a windowed run would have, so both answer alike.
        const Letterbox box = Letterbox::For(o.width, o.height);
        Screen::width = box.width;
        Screen::height = box.height;
        host.frame = [] { Engine::Get().Frame(Time::fixedDeltaTime); };
    }
    StepSession session(host);
    if (o.stepFile.empty()) return AnswerLines(session, std::cin, std::cout);
    std::ifstream file(o.stepFile);
    if (!file) {
        Log::Error("app", "--step: cannot read " + o.stepFile);
        return 1;
    }
    return AnswerLines(session, file, std::cout);
}

}  // namespace prowl
