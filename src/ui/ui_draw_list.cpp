/*
 * Turns the canvases of a scene, and of the other loaded scene beside it, into one list of
 * vertices, indices and draw commands in window pixels. BuildUiDrawList walks each canvas's nodes
 * in order and sends images and texts through one Emitter, which holds the canvas scale and the
 * current turn. Images end up as plain quads, nine slices or a radial fan; texts as one quad per
 * glyph plus a caret. Later nodes paint over earlier ones, so the order of emission is the order
 * on screen.
 */
#include "ui/ui_draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "ui/button.hpp"
#include "ui/canvas.hpp"
#include "ui/font.hpp"
#include "ui/image.hpp"
#include "ui/input_field.hpp"
#include "ui/key_hints.hpp"
#include "ui/sdf.hpp"
#include "ui/sprite_atlas.hpp"
#include "ui/text.hpp"
#include "ui/ui_layout.hpp"

namespace prowl {
namespace {

// Shared by all drawing below. `scale` must be set for a canvas before anything of it is emitted,
// and a turn stays in force until turnCos and turnSin are put back to 1 and 0.
struct Emitter {
    UiDrawList& out;
    int w, h;
    float scale = 1.f;
    // A turn of what is emitted about `pivot` (canvas units): cos and sin of the angle.
    glm::vec2 pivot{0.f};
    float turnCos = 1.f, turnSin = 0.f;

    // The turn happens first, in canvas units with y up, so a positive angle is counter-clockwise
    // on screen. Then y flips: at scale 1 in a window 720 high, y = 100 lands at 620.
    glm::vec2 ToWindow(glm::vec2 p) const {
        if (turnSin != 0.f || turnCos != 1.f) {
            glm::vec2 d = p - pivot;
            p = pivot + glm::vec2(d.x * turnCos - d.y * turnSin, d.x * turnSin + d.y * turnCos);
        }
        return {p.x * scale, float(h) - p.y * scale};
    }

    // Call this before pushing the indices it counts, since a new command starts at the present
    // end of the index list. Neighbours with the same texture share a command; a change of texture
    // opens a new one, which keeps the paint order.
    void Use(UiTextureId tex, uint32_t indexCount) {
        if (out.cmds.empty() || out.cmds.back().texture != tex)
            out.cmds.push_back({tex, uint32_t(out.indices.size()), 0});
        out.cmds.back().indexCount += indexCount;
    }

    // A fan around pts[0]; points in canvas units.
    void Fan(UiTextureId tex, const std::vector<glm::vec2>& pts, const std::vector<glm::vec2>& uvs, const Color& c) {
        if (pts.size() < 3) return;
        // Indices count from the vertices already in the list, so `base` is read before the new
        // ones go in. Four points give two triangles, six indices; `uvs` needs an entry for every
        // point.
        uint32_t base = uint32_t(out.vertices.size());
        for (size_t i = 0; i < pts.size(); ++i) out.vertices.push_back({ToWindow(pts[i]), uvs[i], c});
        Use(tex, uint32_t(3 * (pts.size() - 2)));
        for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
            out.indices.push_back(base);
            out.indices.push_back(base + i);
            out.indices.push_back(base + i + 1);
        }
    }

    // uvMin is the top left of the sampled area, drawn at (min.x, max.y).
    void Quad(UiTextureId tex, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& c) {
        // Sliced relies on this: a border of zero or a middle squeezed to nothing gives empty
        // cells, which are dropped here.
        if (max.x <= min.x || max.y <= min.y) return;
        Fan(tex, {min, {max.x, min.y}, max, {min.x, max.y}},
            {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin}, c);
    }
};

// Where a canvas point inside `r` samples the sprite.
glm::vec2 UvAt(const UiRect& r, const Sprite& s, glm::vec2 p) {
    // Divides by the rect's size, so `r` must not be empty; DrawImage returns before that can
    // happen. v runs against y because uvMin is the sprite's top.
    glm::vec2 t = (p - r.min) / r.size();
    return {s.uvMin.x + t.x * (s.uvMax.x - s.uvMin.x), s.uvMax.y - t.y * (s.uvMax.y - s.uvMin.y)};
}

const Sprite& Resolve(const std::string& name) {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    if (name.empty()) return atlas.White();
    if (const Sprite* s = atlas.Find(name)) return *s;
    // Kept across frames, so a wrong name is logged once and not on every rebuild.
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("ui", "unknown sprite \"" + name + "\"; drawn plain");
    return atlas.White();
}

void Sliced(Emitter& e, const UiRect& r, const Sprite& s, const Image& img, const Color& c) {
    const UiTexture& tex = SpriteAtlas::Get().texture();
    float ppu = img.pixelsPerUnitMultiplier > 0.f ? img.pixelsPerUnitMultiplier : 1.f;
    // A multiplier of 2 halves the drawn border: 16 texels take 8 canvas units.
    glm::vec4 b = s.border / ppu;  // left, bottom, right, top in canvas units
    glm::vec2 size = r.size();
    // Borders wider than the rect shrink together. With 20 + 20 in a width of 30, fx is 0.75, each
    // side gets 15 and the middle vanishes. The UVs below keep the full border, so corners are
    // squashed, not cut.
    float fx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.f;
    float fy = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.f;
    float xs[4] = {r.min.x, r.min.x + b.x * fx, r.max.x - b.z * fx, r.max.x};
    float ys[4] = {r.min.y, r.min.y + b.y * fy, r.max.y - b.w * fy, r.max.y};
    float us[4] = {s.uvMin.x, s.uvMin.x + s.border.x / tex.width, s.uvMax.x - s.border.z / tex.width, s.uvMax.x};
    float vs[4] = {s.uvMax.y, s.uvMax.y - s.border.y / tex.height, s.uvMin.y + s.border.w / tex.height, s.uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            e.Quad(UiTextureId::Sprites, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
}

// Draws a pie as a fan: the centre, the point on the rect's edge at the start angle, the corners
// swept past, and the edge point at the end angle.
void Radial(Emitter& e, const UiRect& r, const Sprite& s, const Image& img, float fill, const Color& c) {
    const float twoPi = 2.f * sdf::kPi;
    glm::vec2 center = r.center(), half = r.size() * 0.5f;
    static constexpr float kOrigins[] = {-0.5f, 0.f, 0.5f, 1.f};  // bottom, right, top, left, in pi
    float start = kOrigins[std::clamp(img.fillOrigin, 0, 3)] * sdf::kPi;
    float dir = img.fillClockwise ? -1.f : 1.f;
    float sweep = fill * twoPi;
    auto boundary = [&](float a) {
        glm::vec2 d{std::cos(a), std::sin(a)};
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 k : {glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{-1, -1}, glm::vec2{1, -1}}) {
        glm::vec2 p = center + k * half;
        // Angle from the start in the direction of the sweep, wrapped into one turn. For a square
        // filled half, clockwise from the top, the right corners come at 45 and 135 degrees and
        // are kept; the left ones, at 225 and 315, are not.
        float rel = dir * (std::atan2(k.y * half.y, k.x * half.x) - start);
        rel -= twoPi * std::floor(rel / twoPi);
        if (rel > 0.f && rel < sweep) corners.push_back({rel, p});
    }
    // The fan needs its points in sweep order, or its triangles would overlap.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<glm::vec2> pts{center, boundary(start)};
    for (auto& k : corners) pts.push_back(k.second);
    pts.push_back(boundary(start + dir * sweep));
    std::vector<glm::vec2> uvs;
    for (glm::vec2 p : pts) uvs.push_back(UvAt(r, s, p));
    e.Fan(UiTextureId::Sprites, pts, uvs, c);
}

void DrawImage(Emitter& e, const Image& img, UiRect r, const Color& c) {
    const Sprite& s = Resolve(img.activeSprite());
    if (img.preserveAspect && s.size.y > 0 && r.size().x > 0 && r.size().y > 0) {
        float aspect = float(s.size.x) / float(s.size.y);
        glm::vec2 size = r.size();
        // Fits the sprite inside the rect, centred: a square sprite in 200 x 100 is drawn 100 x
        // 100.
        if (size.x / size.y > aspect) size.x = size.y * aspect;
        else size.y = size.x / aspect;
        glm::vec2 mid = r.center();
        r = {mid - size * 0.5f, mid + size * 0.5f};
    }
    if (r.size().x <= 0.f || r.size().y <= 0.f) return;
    if (img.filled) {
        // clamp would let NaN through, and NaN also passes the test for an empty fill, so it is
        // turned into 0 first.
        float f = std::clamp(std::isnan(img.fillAmount) ? 0.f : img.fillAmount, 0.f, 1.f);
        if (f <= 0.f) return;
        // `part` is what gets drawn while `r` stays whole: a plain sprite takes its UVs from `r`,
        // so filling uncovers it instead of squeezing it.
        UiRect part = r;
        switch (img.fillMethod) {
        case FillMethod::Horizontal:
            if (img.fillOrigin == 1) part.min.x = r.max.x - r.size().x * f;
            else part.max.x = r.min.x + r.size().x * f;
            break;
        case FillMethod::Vertical:
            if (img.fillOrigin == 1) part.min.y = r.max.y - r.size().y * f;
            else part.max.y = r.min.y + r.size().y * f;
            break;
        case FillMethod::Radial360:
            // A partial pie stretches the sprite over the whole rect without nine-slicing; a full
            // one falls through and is drawn like the other fills.
            if (f < 1.f) {
                Radial(e, r, s, img, f, c);
                return;
            }
            break;
        }
        // A bar or panel keeps its rounded ends while it fills.
        if (s.sliced()) Sliced(e, part, s, img, c);
        else
            e.Quad(UiTextureId::Sprites, part.min, part.max, UvAt(r, s, {part.min.x, part.max.y}),
                   UvAt(r, s, {part.max.x, part.min.y}), c);
        return;
    }
    if (s.sliced()) {
        Sliced(e, r, s, img, c);
        return;
    }
    e.Quad(UiTextureId::Sprites, r.min, r.max, s.uvMin, s.uvMax, c);
}

void DrawText(Emitter& e, const Text& t, const UiRect& r, const InputField* caretOf, float alpha, float scale) {
    Font& font = Font::Get();
    TextStyle style;
    style.size = float(t.fontSize) * scale;
    style.bold = t.bold;
    style.alignment = t.alignment;
    style.wrap = t.wrap;
    style.lineSpacing = t.lineSpacing;
    style.pixelsPerUnit = e.scale;
    TextLayout layout;
    // An input field lays out its raw text, because its caret is a byte offset into that string
    // and ShownText may leave part of it out.
    font.Layout(caretOf ? std::string_view(t.text) : ShownText(t), r, style, layout);
    Color color = t.color;
    color.a *= alpha;
    if (color.a > 0.f)
        for (const GlyphQuad& q : layout.quads) e.Quad(UiTextureId::Font, q.min, q.max, q.uvMin, q.uvMax, color);
    // The caret blinks by real time, shown for the first half of each second: on at 12.3, off at
    // 12.7.
    if (!caretOf || layout.stops.empty() || std::fmod(Time::unscaledTime, 1.0) >= 0.5) return;
    size_t caret = size_t(std::clamp(caretOf->caret, 0, int(t.text.size())));
    // Stands when no stop has exactly the caret's byte, which puts the caret at the end.
    const CaretStop* stop = &layout.stops.back();
    for (const CaretStop& s : layout.stops)
        if (s.byte == caret) {
            stop = &s;
            break;
        }
    // At least two window pixels wide, however small the canvas scale or the font.
    float width = std::max(2.f / e.scale, style.size * 0.06f);
    const Sprite& white = SpriteAtlas::Get().White();
    e.Quad(UiTextureId::Sprites, {stop->pos.x - width * 0.5f, stop->pos.y - layout.lineHeight * 0.18f},
           {stop->pos.x + width * 0.5f, stop->pos.y + layout.ascent * 0.92f}, white.uvMin, white.uvMax, color);
}

template <class T>
T* Live(GameObject* g) {
    T* c = g->GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

void BuildUiDrawList(Scene& scene, int windowWidth, int windowHeight, UiDrawList& out) {
    out.Clear();
    // Set ahead of the size check, so even an empty list carries its textures.
    out.sprites = &SpriteAtlas::Get().texture();
    out.font = &Font::Get().texture();
    if (windowWidth <= 0 || windowHeight <= 0) return;
    Scene* persistent = nullptr;
    for (Scene* s : Engine::Get().LoadedScenes())
        if (s != Engine::Get().ActiveScene()) persistent = s;

    Emitter e{out, windowWidth, windowHeight};
    std::vector<UiNode> nodes;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        Scene* owner = canvas->gameObject()->scene();
        if (owner != &scene && owner != persistent) continue;
        e.scale = canvas->ScaleFactor(windowWidth, windowHeight);
        CollectUiNodes(*canvas, canvas->CanvasSize(windowWidth, windowHeight), nodes);
        // Input fields come before their texts in the walk: note what they show.
        std::vector<std::pair<const Text*, const InputField*>> carets;
        std::vector<const Text*> hidden;
        for (const UiNode& n : nodes) {
            if (auto* f = Live<InputField>(n.object)) {
                if (f->focused && f->textComponent) carets.push_back({f->textComponent.get(), f});
                // The placeholder goes away as soon as the field has text, focused or not.
                if (!f->text.empty() && f->placeholder) hidden.push_back(f->placeholder.get());
            }
            if (auto* img = Live<Image>(n.object)) {
                Color c = img->color;
                if (auto* b = Live<Button>(n.object)) c *= b->CurrentTint();
                c.a *= n.alpha;
                if (c.a > 0.f) {
                    // A rotation of NaN or infinity is ignored, since it would spoil each vertex
                    // of the image.
                    if (img->rotation != 0.f && std::isfinite(img->rotation)) {
                        float a = img->rotation * 3.14159265f / 180.f;
                        e.pivot = n.rect.center();
                        e.turnCos = std::cos(a);
                        e.turnSin = std::sin(a);
                    }
                    DrawImage(e, *img, n.rect, c);
                    // Undone at once, so this node's text and the nodes after it stay upright.
                    e.turnCos = 1.f;
                    e.turnSin = 0.f;
                }
            }
            if (auto* t = Live<Text>(n.object)) {
                if (std::find(hidden.begin(), hidden.end(), t) != hidden.end()) continue;
                const InputField* caretOf = nullptr;
                for (auto& [text, field] : carets)
                    if (text == t) caretOf = field;
                DrawText(e, *t, n.rect, caretOf, n.alpha, n.scale);
            }
        }
    }
}

}  // namespace prowl
