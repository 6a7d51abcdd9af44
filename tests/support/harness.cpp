/*
 * Puts the engine's process-wide state into a known condition for one test, steps its frames and
 * searches the captured log. The constructor resets that state, hooks the log and opens the
 * settings before it makes the active scene, and the destructor takes it all down again. The
 * engine is shared, so keep one TestWorld alive at a time: a second would reset the first one's
 * scene.
 */
#include "support/harness.hpp"

#include <atomic>
#include <unistd.h>

#include "engine/input.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "engine/input_mode.hpp"

namespace prowl::test {

TestWorld::TestWorld() {
    static std::atomic<int> counter{0};
    Engine::Get().Reset();
    Input::Reset();
    Random::Seed(1);
    Log::SetStderr(std::getenv("PROWL_TEST_LOG") != nullptr);
    // The sink holds this, so the destructor must remove it before logs is gone.
    sink_ = Log::AddSink([this](LogLevel l, std::string_view c, std::string_view m) {
        logs.push_back({l, std::string(c), std::string(m)});
    });
    // The process id separates test programs running side by side, the counter the worlds within
    // one.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("prowl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    Prefs::Open(dataDir_);
    Engine::Get().NewActiveScene("Test");
}

TestWorld::~TestWorld() {
    // The engine goes first, so anything logged or stored during its teardown still finds this
    // world's sink and settings.
    Engine::Get().Reset();
    Prefs::Close();
    Log::RemoveSink(sink_);
    Input::Reset();
    InputMode::Reset();  // a test may choose touch before its world is built, never for the next one
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

Scene& TestWorld::scene() { return *Engine::Get().ActiveScene(); }

GameObject* TestWorld::Make(std::string name, GameObject* parent) {
    return scene().CreateObject(std::move(name), parent ? parent->transform() : nullptr);
}

void TestWorld::Build(const std::function<void(Scene&)>& build, std::string name) {
    SceneManager::Register(name, [build](Scene& s) { build(s); });
    Engine::Get().LoadNow(name);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(dt);
}

void TestWorld::StepSeconds(float seconds, float dt) {
    // The small margin absorbs rounding: five frames of 0.02 s may add up to just under 0.1 s, and
    // without it a sixth would run.
    double end = Time::unscaledTime + seconds - 1e-6;
    while (Time::unscaledTime < end) Engine::Get().Frame(dt);
}

bool TestWorld::Logged(std::string_view needle) const { return CountLogged(needle) > 0; }

bool TestWorld::Logged(LogLevel level, std::string_view needle) const {
    for (auto& l : logs)
        if (l.level == level && l.message.find(needle) != std::string::npos) return true;
    return false;
}

int TestWorld::CountLogged(std::string_view needle) const {
    int n = 0;
    for (auto& l : logs)
        if (l.message.find(needle) != std::string::npos) ++n;
    return n;
}

void TestWorld::RestartPrefs() {
    Prefs::Close();
    Prefs::Open(dataDir_);
}

}  // namespace prowl::test
