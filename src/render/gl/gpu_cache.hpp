#pragma once
// GpuCache: the GL copies of the scene's meshes, instance batches and textures and of
// the UI's textures, made on first use, remade when their source's version changes, and
// swept once their source is gone. Needs a current GL ES 3 context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/gl/gl_program.hpp"
#include "render/mesh.hpp"
#include "render/texture.hpp"

namespace prowl {

class InstancedMeshRenderer;
struct UiTexture;

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GlBuffers buffers;
    GLsizei count = 0;
};

struct GpuInstances {
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0, version = 0;
    GLuint vao = 0, matrices = 0, tints = 0;
    size_t count = 0;
};

class GpuCache {
public:
    // nullptr for a missing or empty mesh.
    GpuMesh* MeshFor(const MeshPtr& mesh);
    // The batch's instances over `gm`; the far set (coarse mesh) is kept apart.
    GpuInstances* InstancesFor(const InstancedMeshRenderer& r, const Mesh* mesh, const GpuMesh& gm, bool far);
    // 0 for a missing or malformed texture.
    GLuint TextureFor(const TexturePtr& t);
    // `fallback` for a missing or malformed one. A texture that is white but for its
    // alpha (the font) is kept as one channel, a quarter of the memory; `alphaOnly` says
    // so, and the sprite pass then reads coverage from red.
    GLuint UiTextureFor(const UiTexture* t, GLuint fallback, bool& alphaOnly);
    // Frees what belongs to meshes, batches and textures no longer alive.
    void Sweep();

private:
    struct GpuTexture {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        GLuint id = 0;
    };
    struct GpuUiTexture {
        uint64_t version = 0;
        GLuint id = 0;
        int w = 0, h = 0;
        bool alphaOnly = false;
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const InstancedMeshRenderer*, GpuInstances> instanced_, instancedFar_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::unordered_map<const UiTexture*, GpuUiTexture> uiTextures_;
};

}  // namespace prowl
