/*
 * Builds shader programs and tells GL how vertex data is laid out. LinkProgram puts both sources
 * through Compile, and compiling and linking both report through StatusOk, so a caller sees just a
 * program id or 0. The attribute functions record into whichever vertex array is bound: numbers 0
 * to 3 come from mesh records, 4 to 8 from instance buffers or else from constants. Shaders must
 * use the same numbers.
 */
#include "render/gl/gl_program.hpp"

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/log.hpp"
#include "render/mesh.hpp"

namespace prowl {

namespace {

using GetIv = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// True when `object`'s `status` is set; otherwise logs its info log under `what`.
bool StatusOk(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const char* what) {
    // The getters are parameters because GL has separate calls of the same shape for shaders and
    // programs.
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return true;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    Log::Error("render", std::string(what) + log);
    return false;
}

GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    if (StatusOk(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "shader: ")) return s;
    glDeleteShader(s);
    return 0;
}

}  // namespace

GLuint LinkProgram(const std::string& vs, const std::string& fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    // One stage may have compiled while the other failed, so whichever exists is deleted.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so this only marks them; GL frees them along with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    if (StatusOk(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader link: ")) return p;
    glDeleteProgram(p);
    return 0;
}

// Locations are keyed by name alone, so one cache must serve one program. The -1 of an unknown
// name is kept too.
GLint UniformCache::Get(GLuint program, const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program, name);
    locations_.emplace(name, loc);
    return loc;
}

void TextureParams(GLint min, GLint mag, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlBuffers::Create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

// Zeroed names mark the buffers as not created, and GL ignores a delete of 0.
void GlBuffers::Delete() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

void MeshAttributes(GLsizei stride) {
    struct Attribute { GLint size; size_t offset; };
    static const Attribute kAttributes[] = {
        {3, offsetof(Vertex, position)}, {3, offsetof(Vertex, normal)}, {4, offsetof(Vertex, color)}, {2, offsetof(Vertex, uv)}};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        // This call captures the array buffer bound now, so the caller binds it first.
        glVertexAttribPointer(i, kAttributes[i].size, GL_FLOAT, GL_FALSE, stride, (void*)kAttributes[i].offset);
    }
}

void InstanceAttributes(GLuint matrices, GLuint tints) {
    glBindBuffer(GL_ARRAY_BUFFER, matrices);
    for (int k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(GLuint(4 + k));
        // A matrix fills four attributes, one column each: k = 2 feeds attribute 6 from byte 32.
        glVertexAttribPointer(GLuint(4 + k), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), (void*)(sizeof(glm::vec4) * size_t(k)));
        glVertexAttribDivisor(GLuint(4 + k), 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, tints);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glVertexAttribDivisor(8, 1);
}

// These values belong to the context, not the vertex array, and apply wherever an attribute's
// array is disabled.
void NoInstanceAttributes() {
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1);
}

}  // namespace prowl
