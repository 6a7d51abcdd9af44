/*
 * Runs the game one command line at a time: a LineReader supplies the lines, a StepSession answers
 * them, and the answers go to standard output. The callbacks in StepHost let the session run a
 * frame, with versions for a windowed and a windowless run. Frames advance the engine by
 * Time::fixedDeltaTime, not by the time that really passed.
 */
#include "app/step/step_mode.hpp"

#include <fcntl.h>
#include <unistd.h>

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
void Draw(Window& window, Renderer& renderer, UiDrawList& ui) {
    renderer.Render(window.width(), window.height());
    if (Scene* active = Engine::Get().ActiveScene()) {
        BuildUiDrawList(*active, window.width(), window.height(), ui);
        renderer.DrawUi(ui);
    }
}
}  // namespace

// The session is asked whether it is over before the next read, so once it ends no further input
// is waited for. Blank lines and lines starting with '#' get no answer at all, which matters to a
// program that pairs answers with lines. The flush sends each answer out before the next wait for
// input; without it, a driver reading through a pipe could wait on an answer still in the buffer.
int AnswerLines(StepSession& session, LineReader& in, std::ostream& out, const std::function<bool()>& idle) {
    for (std::string line; !session.over() && in.Next(line, idle);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        out << (line.size() > LineReader::kMaxLine ? StepSession::Error("line longer than 4096 bytes")
                                                   : session.Answer(line))
            << '\n'
            << std::flush;
    }
    return 0;
}

// The callbacks hold references to the locals and parameters here, so they must not be used after
// this function returns.
int RunStepMode(const AppOptions& o, Window* window, Renderer* renderer) {
    UiDrawList ui;
    StepHost host;
    std::function<bool()> idle;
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
        // Draws the current state again without running an engine frame, so taking a picture moves
        // no game time.
        host.shot = [&](const std::string& path) {
            Draw(*window, *renderer, ui);
            return renderer->SaveScreenshot(path);
        };
        host.closed = [&] { return window->quitRequested(); };
        // Between commands the picture stays up and the window closable; no time passes.
        idle = [&] {
            window->PumpEvents();
            window->ApplyScreenState();
            Draw(*window, *renderer, ui);
            renderer->Present(window->viewX(), window->viewY(), window->drawableWidth(), window->drawableHeight());
            window->Swap();
            return !window->quitRequested();
        };
    } else {
        // The window a windowed run would have, so both answer alike.
        const Letterbox box = Letterbox::For(o.width, o.height);
        Screen::width = box.width;
        Screen::height = box.height;
        // The shot and closed callbacks are not set here, and idle stays empty, so the reader
        // blocks until input comes.
        host.frame = [] { Engine::Get().Frame(Time::fixedDeltaTime); };
    }
    StepSession session(host);
    if (o.stepFile.empty()) {
        LineReader in(STDIN_FILENO);
        return AnswerLines(session, in, std::cout, idle);
    }
    const int fd = open(o.stepFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("app", "--step: cannot read " + o.stepFile);
        return 1;
    }
    // LineReader does not close its descriptor, so the file is closed here once the answers are
    // done.
    LineReader in(fd);
    const int code = AnswerLines(session, in, std::cout, idle);
    close(fd);
    return code;
}

}  // namespace prowl
