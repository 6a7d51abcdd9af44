#pragma once
// Material: how a surface is shaded. A main colour, a second colour picked per
// vertex (bellies, muzzles), an optional procedural coat pattern computed from the
// model-space position (so it sticks to the part), an optional texture made in
// code, gloss, emission and transparency. Shared through shared_ptr; renderers
// hold slots of them that game code swaps at run time.
#include <memory>
#include <string>

#include "engine/color.hpp"
#include "render/texture.hpp"

namespace prowl {

enum class Pattern { None, Spots, Rosettes, Stripes, Patches };
enum class BlendMode { Opaque, Transparent };

class Material {
public:
    std::string name;
    Color color{1.f, 1.f, 1.f, 1.f};        // main colour; a is the opacity when Transparent
    Color secondColor{1.f, 1.f, 1.f, 1.f};  // where the mesh asks for it
    Color patternColor{0.1f, 0.08f, 0.06f, 1.f};
    Pattern pattern = Pattern::None;
    float patternScale = 6.f;               // pattern cells per metre of model space
    float patternAmount = 1.f;              // 0 hides the pattern, 1 full strength
    TexturePtr texture;                     // multiplied in at twice its value (mid grey keeps the colour)
    float textureScale = 1.f;               // uv repeats per unit
    float gloss = 0.f;                      // 0 matte, 1 wet highlight
    Color emission{0.f, 0.f, 0.f, 0.f};     // added after lighting (fire, eyes)
    bool unlit = false;                     // colour as is, no sun or fog
    BlendMode blend = BlendMode::Opaque;
    float wind = 0.f;                       // sway in metres per metre above the origin
    bool water = false;                     // small waves, reflects the sky at grazing angles

    static std::shared_ptr<Material> Make(std::string name, Color color);
    static std::shared_ptr<Material> Coat(std::string name, Color color, Color secondColor, Pattern pattern,
                                          Color patternColor, float patternScale);
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace prowl
