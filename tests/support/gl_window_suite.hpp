// A suite of GL tests that share one offscreen window and renderer: opening a context is the
// slow part, so it is done once a suite.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"

namespace prowl::test {

template <int W, int H>
class GlWindowSuite : public ::testing::Test {
protected:
    static constexpr int kW = W, kH = H;

    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = new Window();
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        ok = window->Open(o);
        renderer = new Renderer();
        ok = ok && renderer->Init();
    }
    static void TearDownTestSuite() {
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(ok) << "no GL ES 3 context"; }

    static inline Window* window = nullptr;
    static inline Renderer* renderer = nullptr;
    static inline bool ok = false;
};

}  // namespace prowl::test
