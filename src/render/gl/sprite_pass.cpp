/*
 * Draws batches of textured, coloured triangles for both world sprites and UI. Quad and Text only
 * append vertices to the caller's vector; Stage then uploads a whole vector, and Draw picks a
 * range of it with its own texture, blending and depth test. Stage must run before the batches
 * that index into its data, and the next non-empty Stage replaces that data. Draw puts depth
 * testing and depth writes back on, but leaves blending on and culling off for the caller to deal
 * with.
 */
#include "render/gl/sprite_pass.hpp"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "render/gl/renderer.hpp"
#include "render/gl/shader_sources.hpp"

namespace prowl {

bool SpritePass::Init() {
    program_ = LinkProgram(std::string(shaders::kHeader) + shaders::kSpriteVert,
                           std::string(shaders::kHeader) + shaders::kSpriteFrag);
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound now. Stage later renews that buffer's storage under
    // the same name, so this layout needs no second setup.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, color));
    glBindVertexArray(0);
    MakeTextures();
    return true;
}

void SpritePass::MakeTextures() {
    auto px = MakeSpriteAtlas();
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteAtlasSize, kSpriteAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    TextureParams(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);  // mipmaps would bleed neighbouring cells

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter wants mipmaps; with a single level the texture would count as
    // incomplete and not show its white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The font may fail to load without failing Init: font_ then stays 0 and Text adds nothing.
    if (fontAtlas_.Load(48.f)) {
        glGenTextures(1, &font_);
        glBindTexture(GL_TEXTURE_2D, font_);
        // The rows have one byte per pixel and no padding. With the default alignment of 4, a
        // width of 510 would be read as 512 and the glyphs would come out slanted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fontAtlas_.width, fontAtlas_.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     fontAtlas_.alpha.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        TextureParams(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SpritePass::Quad(std::vector<SpriteVertex>& out, glm::vec3 c, glm::vec3 ax, glm::vec3 ay, UvRect uv, glm::vec4 col) {
    // Texture rows start at the top, so the lower corners (minus ay) take the larger v, uv.b.y.
    // The two triangles share the diagonal from v[0] to v[2].
    SpriteVertex v[4] = {{c - ax - ay, {uv.a.x, uv.b.y}, col},
                         {c + ax - ay, {uv.b.x, uv.b.y}, col},
                         {c + ax + ay, {uv.b.x, uv.a.y}, col},
                         {c - ax + ay, {uv.a.x, uv.a.y}, col}};
    out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void SpritePass::Text(std::vector<SpriteVertex>& out, const std::string& s, glm::vec3 c, glm::vec3 right, glm::vec3 up,
                      float height, glm::vec4 col) const {
    if (!fontAtlas_.loaded() || s.empty()) return;
    float w = 0.f;
    auto quads = fontAtlas_.Layout(s, w);
    // Turns the font's pixels into the caller's units: a height of 0.6 with a pixelHeight of 48
    // gives 0.0125 per pixel.
    float k = height / fontAtlas_.pixelHeight();
    // Centre the line on c: half the width left, half the cap height down.
    glm::vec2 origin(-w * 0.5f, fontAtlas_.ascent() * 0.38f);
    for (const GlyphQuad& q : quads) {
        glm::vec2 p0 = (q.p0 + origin) * k, p1 = (q.p1 + origin) * k;
        // Layout y grows downwards, so it is subtracted along `up`.
        glm::vec3 a = c + right * p0.x - up * p0.y;
        glm::vec3 b = c + right * p1.x - up * p1.y;
        glm::vec3 tl = a, tr = c + right * p1.x - up * p0.y, br = b, bl = c + right * p0.x - up * p1.y;
        SpriteVertex v0{tl, q.uv0, col}, v1{tr, {q.uv1.x, q.uv0.y}, col}, v2{br, q.uv1, col}, v3{bl, {q.uv0.x, q.uv1.y}, col};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

void SpritePass::Stage(const std::vector<SpriteVertex>& v) {
    // The old contents stay, which does no harm as batches without vertices are not drawn.
    if (v.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Data-less first: a same-sized write with data would go into the storage in use.
    const auto bytes = GLsizeiptr(v.size() * sizeof(SpriteVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, v.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SpritePass::Draw(const SpriteBatch& b, const glm::mat4& viewProj, RenderStats& stats) {
    if (b.count == 0) return;
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_.Get(program_, "uMvp"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(uniforms_.Get(program_, "uTex"), 0);
    glUniform1i(uniforms_.Get(program_, "uAlphaTex"), b.alphaTex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.tex);
    glEnable(GL_BLEND);
    // Additive sprites only brighten, so their order among themselves doesn't matter; the other
    // kind blends over what is there.
    if (b.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (b.depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // Soft sprite edges must not enter the depth buffer, or they would cut out sprites drawn
    // behind them later.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    stats.drawCalls++;
    stats.triangles += long(b.count / 3);
    glBindVertexArray(0);
    // The next frame's depth clear and opaque draws need writes on again.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace prowl
