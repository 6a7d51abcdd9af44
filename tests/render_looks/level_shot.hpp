#pragma once
// A level drawn by the real renderer as a player sees it through the follow camera,
// with the player put where a picture needs it; PNGs go to PROWL_UI_DUMP_DIR when set.
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    glm::vec3 At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    }
};

class LevelShot {
public:
    // Level `level`, its PLAY pressed, under stored weather `weather` (0 clear, 2 rain).
    explicit LevelShot(int level, int weather = 0);
    bool ok() const { return ok_; }
    GameObject* player() const;
    // Puts the player on the ground (or the pond's floor) at `xz` facing `yawDegrees`,
    // and lets the camera settle behind it.
    void Place(glm::vec2 xz, float yawDegrees);
    void Step(int frames, float dt = 1.f / 60.f);
    // Presses or lets go of the on-screen button `name` in the next frame's input stage,
    // where the event system delivers a touch.
    void Press(const std::string& name, bool down);
    // Draws the frame (HUD included when `hud`); saved as `file` in the dump folder.
    Picture Draw(const std::string& file, bool hud = false);

    Window window;
    Renderer renderer;
    std::unique_ptr<LevelScene> scene;

private:
    bool ok_ = false;
};

}  // namespace prowl::test
