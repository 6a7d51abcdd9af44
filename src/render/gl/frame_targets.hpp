#pragma once
// FrameTargets: where a frame is drawn. At full scale without multisampling the 3D
// frame goes straight into the window's buffer: no copy between the 3D and the UI
// passes for the rasteriser to wait on. Otherwise the scene buffer (scaled, maybe
// multisampled) is copied into the window's buffer and the UI drawn there, when that
// buffer is the frame's size (a frame of another size goes through an off-screen
// window-sized buffer). Needs a current GL ES 3 context.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace prowl {

class FrameTargets {
public:
    // Sizes the buffers for a w x h frame whose 3D view is drawn at `scale` with
    // `samples` samples (0: none).
    void Ensure(int w, int h, float scale, int samples);
    // Binds the buffer the 3D view is drawn into, with its viewport.
    void BindScene() const;
    // Copies the 3D view into the buffer the UI goes on (nothing when drawn direct).
    void ResolveScene() const;
    // The buffer the UI is drawn into and screenshots read.
    GLuint Target() const { return toWindow_ ? 0 : windowFbo_; }
    // Shows the frame in the band at (x, y) of a drawable of fullW x fullH, the rest black.
    void Present(int x, int y, int fullW, int fullH);
    // The finished frame, RGBA8, top row first; empty (0 x 0) before the first frame.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;

    int width() const { return winW_; }
    int height() const { return winH_; }
    bool direct() const { return direct_; }

private:
    void EnsureWindowBuffer(int w, int h);
    void EnsureSceneBuffer(int sw, int sh, int samples);

    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    GLuint windowFbo_ = 0, windowColor_ = 0;
    int sceneW_ = 0, sceneH_ = 0, sceneSamples_ = -1, winW_ = 0, winH_ = 0;
    bool direct_ = false, toWindow_ = false;
    int fboW_ = 0, fboH_ = 0;  // windowFbo_'s size
    GLsync lastFrame_ = nullptr;
};

}  // namespace prowl
