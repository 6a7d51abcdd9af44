#pragma once
// TestWorld: a fresh engine for one test. It holds an empty active scene, a
// temporary settings directory, a captured log and a fixed random seed, and steps
// frames with a chosen frame time (fixed steps included).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace prowl::test {

struct LogLine {
    LogLevel level;
    std::string category;
    std::string message;
};

class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Scene& scene();
    GameObject* Make(std::string name, GameObject* parent = nullptr);
    template <class T>
    T* Add(std::string name, GameObject* parent = nullptr) {
        return Make(std::move(name), parent)->AddComponent<T>();
    }
    // Builds a scene as a load would: Awake and OnEnable come after `build` returns.
    void Build(const std::function<void(Scene&)>& build, std::string name = "Test");

    void Step(int frames = 1, float dt = 1.f / 60.f);
    // Steps whole frames of `dt` until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    bool Logged(std::string_view needle) const;
    bool Logged(LogLevel level, std::string_view needle) const;
    int CountLogged(std::string_view needle) const;
    std::vector<LogLine> logs;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Closes and reopens the stored settings, as a restart would.
    void RestartPrefs();

private:
    std::filesystem::path dataDir_;
    int sink_ = 0;
};

// Names a case of a table of levels by its level number ("/1" to "/10").
struct LevelNumberName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::to_string(info.param);
    }
};

}  // namespace prowl::test
