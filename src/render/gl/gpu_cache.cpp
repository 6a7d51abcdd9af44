/*
 * Keeps GL objects in maps keyed by the address of their source. Each lookup compares the stored
 * version with the source's, returns the entry if it still matches, and otherwise uploads again
 * into the same GL names. An instance batch borrows the vertex and index buffers of a GpuMesh, so
 * MeshFor has to run before InstancesFor. Sweep drops entries whose source has died, which ends
 * the life of pointers returned for them.
 */
#include "render/gl/gpu_cache.hpp"

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui_draw_data.hpp"
#include "render/instanced_mesh_renderer.hpp"

namespace prowl {

namespace {

// The product is taken in size_t so large sizes don't overflow int. A 4 x 4 image needs 64 bytes;
// extra bytes are accepted.
bool WholeRgba(int width, int height, size_t bytes) {
    return width > 0 && height > 0 && bytes >= size_t(width) * size_t(height) * 4;
}

void TextureImage(GLuint id, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}


// The AND of the three colour bytes is 255 only if all of them are: 255, 255, 254 gives 254 and
// ends the scan.
bool WhiteButAlpha(const std::vector<uint8_t>& rgba, size_t texels) {
    for (size_t i = 0; i < texels; ++i)
        if ((rgba[i * 4] & rgba[i * 4 + 1] & rgba[i * 4 + 2]) != 255) return false;
    return true;
}

}  // namespace

GpuMesh* GpuCache::MeshFor(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    // The owner check catches a new mesh allocated at a dead one's address: the old weak pointer
    // has expired, so it can't equal `mesh`, even if the versions agree.
    if (g.buffers.vao && g.version == mesh->version() && g.owner.lock() == mesh) return &g;
    if (!g.buffers.vao) g.buffers.Create();
    g.owner = mesh;
    g.version = mesh->version();
    g.count = GLsizei(mesh->indices.size());
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers made below.
    glBindVertexArray(g.buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    MeshAttributes(sizeof(Vertex));
    // Unbound so that a later index buffer bind elsewhere can't change this vertex array.
    glBindVertexArray(0);
    return &g;
}

GpuInstances* GpuCache::InstancesFor(const InstancedMeshRenderer& r, const Mesh* mesh, const GpuMesh& gm, bool far) {
    GpuInstances& g = (far ? instancedFar_ : instanced_)[&r];
    // A batch at version 0 is uploaded on every call. A changed mesh or mesh version also forces a
    // rebuild, since the vertex array points into that mesh's buffers.
    if (g.vao && g.version == r.version() && g.version != 0 && g.mesh == mesh && g.meshVersion == gm.version) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.matrices);
        glGenBuffers(1, &g.tints);
    }
    g.mesh = mesh;
    g.meshVersion = gm.version;
    g.version = r.version();
    g.count = r.instances.size();
    // Instances without a tint of their own stay white, and surplus tints are ignored: 5 instances
    // with 3 tints get two white ones. The buffer thus has one tint per instance.
    std::vector<glm::vec4> tints(r.instances.size(), glm::vec4(1.f));
    for (size_t i = 0; i < tints.size() && i < r.tints.size(); ++i) tints[i] = r.tints[i];
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.buffers.vbo);
    // Must come while the mesh's vertex buffer is bound, before the matrices take over that
    // binding.
    MeshAttributes(sizeof(Vertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.buffers.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, g.matrices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.instances.size() * sizeof(glm::mat4)), r.instances.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, g.tints);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tints.size() * sizeof(glm::vec4)), tints.data(), GL_STATIC_DRAW);
    InstanceAttributes(g.matrices, g.tints);
    glBindVertexArray(0);
    return &g;
}

GLuint GpuCache::TextureFor(const TexturePtr& t) {
    if (!t || !WholeRgba(t->width, t->height, t->rgba.size())) return 0;
    GpuTexture& g = textures_[t.get()];
    // As with meshes, the owner check tells a new texture from a dead one at the same address.
    if (g.id && g.version == t->version() && g.owner.lock() == t) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.owner = t;
    g.version = t->version();
    TextureImage(g.id, t->width, t->height, t->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    TextureParams(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT);
    return g.id;
}

GLuint GpuCache::UiTextureFor(const UiTexture* t, GLuint fallback, bool& alphaOnly) {
    alphaOnly = false;
    if (!t || !WholeRgba(t->width, t->height, t->rgba.size())) return fallback;
    GpuUiTexture& g = uiTextures_[t];
    // Set before the early return, so a cached texture still reports its format.
    alphaOnly = g.alphaOnly;
    if (g.id && g.version == t->version && g.w == t->width && g.h == t->height) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = t->version;
    g.w = t->width;
    g.h = t->height;
    const size_t texels = size_t(t->width) * size_t(t->height);
    g.alphaOnly = alphaOnly = WhiteButAlpha(t->rgba, texels);
    if (g.alphaOnly) {
        std::vector<uint8_t> alpha(texels);
        for (size_t i = 0; i < texels; ++i) alpha[i] = t->rgba[i * 4 + 3];
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are now packed single bytes. At the usual alignment of 4, GL would step 8 bytes per
        // row for a width of 5 and skew the image; the 4 is put back afterwards for other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width, t->height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        TextureImage(g.id, t->width, t->height, t->rgba.data());
    }
    TextureParams(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    return g.id;
}

void GpuCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            it->second.buffers.Delete();
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // Batches have no weak pointer to test, so their addresses are looked up among the live
    // renderers.
    auto live = InstancedMeshRenderer::All();
    for (auto* batches : {&instanced_, &instancedFar_})
        for (auto it = batches->begin(); it != batches->end();) {
            if (!live.Contains(it->first)) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.matrices);
                glDeleteBuffers(1, &it->second.tints);
                it = batches->erase(it);
            } else {
                ++it;
            }
        }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace prowl
