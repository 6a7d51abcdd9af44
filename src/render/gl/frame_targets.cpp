/*
 * Renders the scene into an off-screen buffer that may be smaller or multisampled, then brings it
 * to the frame's full size and to the window. Ensure picks the path and sizes the buffers, so it
 * comes before the others in a frame. BindScene then directs drawing, ResolveScene copies the
 * result out, and Present finishes the frame. When size, scale and sampling allow it, drawing goes
 * straight to the window and the scene buffer is skipped.
 */
#include "render/gl/frame_targets.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.hpp"

namespace prowl {

void FrameTargets::Ensure(int w, int h, float scale, int samples) {
    scale = std::clamp(scale, 0.25f, 1.f);
    // For example, 1280x720 at scale 0.75 gives a 960x540 scene; the minimum of 1 keeps a tiny
    // frame from getting an empty buffer.
    int sw = std::max(1, int(std::lround(float(w) * scale))), sh = std::max(1, int(std::lround(float(h) * scale)));
    int dw = 0, dh = 0;
    if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(win, &dw, &dh);
    // Without a current window dw and dh stay 0, so a real frame size goes to the off-screen
    // window buffer.
    toWindow_ = dw == w && dh == h;
    direct_ = toWindow_ && sw == w && sh == h && samples == 0;
    winW_ = w;
    winH_ = h;
    // Existing buffers and their recorded sizes are kept, so leaving direct mode at the same size
    // allocates nothing.
    if (direct_) return;
    // Storage is reallocated only on a size change. Both helpers leave their own framebuffer
    // bound, so BindScene must follow before drawing.
    if (!toWindow_ && (w != fboW_ || h != fboH_)) EnsureWindowBuffer(w, h);
    if (sw != sceneW_ || sh != sceneH_ || samples != sceneSamples_) EnsureSceneBuffer(sw, sh, samples);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FrameTargets::EnsureWindowBuffer(int w, int h) {
    if (!windowFbo_) glGenFramebuffers(1, &windowFbo_);
    if (!windowColor_) glGenRenderbuffers(1, &windowColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, windowColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, windowColor_);
    fboW_ = w;
    fboH_ = h;
}

void FrameTargets::EnsureSceneBuffer(int sw, int sh, int samples) {
    if (!sceneFbo_) glGenFramebuffers(1, &sceneFbo_);
    if (!sceneColor_) glGenRenderbuffers(1, &sceneColor_);
    if (!sceneDepth_) glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    // Zero samples gives ordinary single-sample storage, so one call serves both cases. Colour and
    // depth need the same sample count for the framebuffer to be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, sw, sh);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render", "the scene frame buffer is incomplete");
    sceneW_ = sw;
    sceneH_ = sh;
    sceneSamples_ = samples;
    // A multisampled frame that is also scaled resolves through a plain buffer first.
    if (!resolveFbo_) glGenFramebuffers(1, &resolveFbo_);
    if (!resolveColor_) glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
}

void FrameTargets::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : sceneFbo_);
    if (direct_) glViewport(0, 0, winW_, winH_);
    else glViewport(0, 0, sceneW_, sceneH_);
}

void FrameTargets::ResolveScene() const {
    if (direct_) return;
    GLuint src = sceneFbo_;
    bool scaled = sceneW_ != winW_ || sceneH_ != winH_;
    // A blit is clipped by the scissor box, so a leftover one would cut off part of the picture.
    glDisable(GL_SCISSOR_TEST);
    if (scaled && sceneSamples_ > 0) {
        // Multisampled buffers resolve only at the same size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        src = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Target());
    // Reached with a multisampled source only when the sizes match, so this one blit also does the
    // resolve. Otherwise it stretches a plain buffer, with linear filtering to smooth the
    // enlargement.
    glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, winW_, winH_, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, Target());
}

// The frame's lower left corner goes to (x, y) in a window of fullW by fullH pixels. Swapping the
// window's buffers is left to the caller.
void FrameTargets::Present(int x, int y, int fullW, int fullH) {
    if (toWindow_) {
#ifndef __EMSCRIPTEN__
        // One frame in flight: the rasteriser finishes the last frame while this one was
        // built; without a wait an off-screen window lets frames pile up in the driver.
        // (A browser paces frames itself, and WebGL allows no client wait.)
        if (lastFrame_) {
            // Waits at most one second (the limit is in nanoseconds); the flush bit submits
            // pending commands so that the fence can signal.
            glClientWaitSync(lastFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(lastFrame_);
        }
        lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
        glFlush();
        return;
    }
    if (!windowFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A 1280x720 frame in a 1280x800 window sits at y = 40, leaving bars of 40 pixels above and
    // below. The clear must precede the blit, or it would erase the picture.
    if (x != 0 || y != 0 || fullW != winW_ || fullH != winH_) {
        // The bars of a letterboxed window.
        glViewport(0, 0, fullW, fullH);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, winW_, winH_, x, y, x + winW_, y + winH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTargets::ReadPixels(int& width, int& height) const {
    width = winW_;
    height = winH_;
    std::vector<uint8_t> px;
    // With no target yet, or an empty frame, the caller gets zero sizes and an empty vector.
    if ((!windowFbo_ && !toWindow_) || width <= 0 || height <= 0) {
        width = height = 0;
        return px;
    }
    px.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Target());
    // Rows are packed without padding, as the row size used for flipping assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and the
    // middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &px[size_t(y) * row];
        uint8_t* b = &px[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending can leave any alpha in the frame, so the image is made opaque.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

}  // namespace prowl
