#pragma once
// SpritePass: alpha-blended triangles of position, uv and colour over the frame: blob
// shadows, particles, world marks and texts (world space) and the UI (window pixels).
// Holds the sprite atlas, the font and a white texture. Needs a GL ES 3 context.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/font_atlas.hpp"
#include "render/gl/gl_program.hpp"
#include "render/gl/sprite_atlas.hpp"

namespace prowl {

struct RenderStats;

struct SpriteVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

// A run of staged vertices drawn with one texture and one blend.
struct SpriteBatch {
    size_t first = 0, count = 0;
    GLuint tex = 0;
    bool alphaTex = false;  // coverage in red only (the font)
    bool additive = false;
    bool depthTest = true;
};

class SpritePass {
public:
    // Builds the program and the built-in textures; false (logged) when the program does not build.
    bool Init();
    // Uploads `v` (triangle lists, one per batch) into fresh storage, once for all the
    // batches drawn from it: the software rasteriser finishes every queued draw before a
    // buffer they read is written, which would split the frame at each batch.
    void Stage(const std::vector<SpriteVertex>& v);
    // Draws a batch of the staged vertices; nothing for an empty one.
    void Draw(const SpriteBatch& b, const glm::mat4& viewProj, RenderStats& stats);

    // A quad at c spanning +-ax, +-ay.
    static void Quad(std::vector<SpriteVertex>& out, glm::vec3 c, glm::vec3 ax, glm::vec3 ay, UvRect uv, glm::vec4 col);
    // One line of text centred on c, facing along right x up, `height` tall.
    void Text(std::vector<SpriteVertex>& out, const std::string& s, glm::vec3 c, glm::vec3 right, glm::vec3 up,
              float height, glm::vec4 col) const;

    GLuint atlas() const { return atlas_; }
    GLuint font() const { return font_; }
    GLuint white() const { return white_; }

private:
    void MakeTextures();

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    UniformCache uniforms_;
    GLuint atlas_ = 0, font_ = 0, white_ = 0;
    FontAtlas fontAtlas_;
};

}  // namespace prowl
