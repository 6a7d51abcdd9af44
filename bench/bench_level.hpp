#pragma once
// A level's "GamePlay" scene headless, as a player meets it once the objective panel is
// closed, in a settings directory of its own that is removed with it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "scenes/scenes.hpp"
#include "sound/audio_device.hpp"

class BenchLevel {
public:
    // `frame`: seconds of the one frame that builds the scene before the panel closes.
    BenchLevel(int level, uint64_t seed, const std::string& dirName, float frame)
        : dir_(std::filesystem::temp_directory_path() / dirName) {
        using namespace prowl;
        Log::SetStderr(false);
        Random::Seed(seed);
        std::filesystem::remove_all(dir_);
        Prefs::Open(dir_);
        AudioDevice::UseSilent();
        Engine::Get().Reset();
        RegisterScenes();
        LevelController::SelectedLevel = level;
        Engine::Get().LoadNow("GamePlay");
        Engine::Get().Frame(frame);
        if (auto* pause = FindObjectOfType<Pause>()) pause->MyObjective_Off();
    }
    ~BenchLevel() {
        prowl::Engine::Get().Reset();
        prowl::Prefs::Close();
        std::filesystem::remove_all(dir_);
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

private:
    std::filesystem::path dir_;
};
