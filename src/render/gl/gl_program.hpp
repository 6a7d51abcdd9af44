#pragma once
// Shader programs and the vertex layouts the renderer's buffers share. Needs a current
// GL ES 3 context.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace prowl {

// Compiles and links a program from two sources; 0 (logged) on failure.
GLuint LinkProgram(const std::string& vs, const std::string& fs);

// Uniform locations of one program by name, each asked of GL once.
class UniformCache {
public:
    GLint Get(GLuint program, const char* name);

private:
    std::unordered_map<std::string, GLint> locations_;
};

// Filtering and wrapping of the bound 2D texture.
void TextureParams(GLint min, GLint mag, GLint wrap);

// A vertex array with its vertex and index buffers.
struct GlBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    void Create();
    void Delete();
};

// Attributes 0-3 (position, normal, colour, uv) of the bound array buffer, whose records
// of `stride` bytes start with a Vertex.
void MeshAttributes(GLsizei stride);
// Attributes 4-7 (a model matrix) from `matrices` and 8 (a tint) from `tints`, one per instance.
void InstanceAttributes(GLuint matrices, GLuint tints);
// The values attributes 4-8 take when no instance buffer feeds them: identity, white.
void NoInstanceAttributes();

}  // namespace prowl
