#pragma once
// A level scene built as a load builds it, from the shipped levels file, on a fresh
// engine; helpers to find its objects and press its buttons as a player would.
#include <string>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "game/flow/level_controller.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_data.hpp"
#include "support/harness.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {

inline const LevelTable& ShippedLevels() {
    static const LevelTable t = LevelTable::Load(std::string(PROWL_DATA_DIR) + "/levels.json");
    return t;
}

class LevelScene {
public:
    // level 0 with freeMode: free roaming with no level chosen since the start.
    LevelScene(int level, bool freeMode = false) {
        LevelController::SelectedLevel = level;
        world.Build([&](Scene& s) { BuildLevelScene(s, ShippedLevels(), freeMode); }, "GamePlay");
        world.Step(1, 0.02f);
    }

    GameObject* Find(const std::string& name) const { return GameObject::Find(name); }
    Button* ButtonNamed(const std::string& name) const {
        GameObject* g = Find(name);
        return g ? g->GetComponent<Button>() : nullptr;
    }
    // A tap: pointer down, pointer up, click, as the event system delivers them.
    void Tap(const std::string& name) const {
        Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->onPointerDown) b->onPointerDown();
        if (b->onPointerUp) b->onPointerUp();
        if (b->onClick) b->onClick();
    }
    int Problems() const {
        int n = 0;
        for (const LogLine& l : world.logs)
            if (l.level == LogLevel::Warning || l.level == LogLevel::Error) {
                ADD_FAILURE() << l.category << ": " << l.message;
                ++n;
            }
        return n;
    }

    TestWorld world;
};

}  // namespace prowl::test
