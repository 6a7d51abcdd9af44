#pragma once
// Renderer: the OpenGL ES 3.0 backend. Each frame it draws the main camera's view of
// the live scene-side drawables (meshes, skinned models, instanced batches, the sky,
// blob shadows, water, particles, world texts and bars) into an off-screen frame
// buffer at the quality's render scale, copies that to a window-sized frame buffer,
// where the UI goes on top, and shows it in the window. Screenshots read that frame
// buffer, so they work under any video driver. Needs a current GL ES 3 context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace prowl {

struct UiDrawList;  // engine/ui_draw_data.hpp

struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int instances = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the built-in textures; false (logged) on failure.
    bool Init();
    // Draws the 3D frame for a window of `width` x `height` pixels.
    void Render(int width, int height);
    // Draws the UI's triangles over the last frame (window pixels, alpha blended).
    void DrawUi(const UiDrawList& list);
    // Copies the finished frame to the window's frame buffer (before the swap).
    void Present();
    // The frame into the band at (x, y) of a drawable of fullW x fullH pixels, the rest black.
    void Present(int x, int y, int fullW, int fullH);
    // The finished frame, RGBA8, top row first.
    std::vector<uint8_t> ReadPixels(int& width, int& height);
    bool SaveScreenshot(const std::string& path);
    const RenderStats& stats() const;

    // A lost GL context (the browser's webglcontextlost): nothing is drawn until it is
    // restored; then every renderer makes its GL objects again (programs, buffers,
    // textures, atlases) on its next frame, as the old ones died with the context.
    static void ContextLost();
    static void ContextRestored();
    static bool contextLost();
    // Frames drawn by any renderer so far (what a page checks after a restore).
    static uint64_t framesDrawn();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace prowl
