/*
 * Paints the sprites as functions of a point and a texel width. Shape() wraps a signed distance,
 * negative inside the shape, into a white painter whose alpha comes from Coverage(); sprites that
 * need shading or a soft edge compute their own colour instead. Small helper shapes are combined,
 * mirrored or scaled to make several of the glyphs. SpriteDefinitions() ties each painter to a
 * name, size and border in a table built on its first call, and callers then share that one table.
 */
#include "ui/sprite_paint.hpp"

#include <algorithm>
#include <cmath>

#include "ui/sdf.hpp"

namespace prowl {
namespace {
using glm::vec2;
using glm::vec4;
using namespace sdf;

// Antialiasing ramp one texel wide, centred on the outline: d = 0 gives 0.5, half a texel inside
// gives 1, half a texel outside gives 0. It is only right when d is in the same units as px, so a
// shape that scales p has to scale its distance back.
float Coverage(float d, float px) { return std::clamp(0.5f - d / px, 0.f, 1.f); }

// The lambda keeps its own copy of f, because the painter is called long after this function has
// returned.
SpritePainter Shape(std::function<float(vec2)> f) {
    return [f](vec2 p, float px) { return vec4(1.f, 1.f, 1.f, Coverage(f(p), px)); };
}


float Speaker(vec2 p) {
    return Polygon(p, {{-0.85f, 0.28f}, {-0.48f, 0.28f}, {-0.05f, 0.66f}, {-0.05f, -0.66f}, {-0.48f, -0.28f}, {-0.85f, -0.28f}});
}

// The stems end flush with the slanted beam: -0.19 - 0.065 = -0.255 on the left and 0.71 + 0.065 =
// 0.775 on the right. Move a stem and the beam's corners have to follow.
float Note(vec2 p) {
    float d = Ellipse(p, {-0.42f, -0.55f}, {0.27f, 0.2f});
    d = Union(d, Ellipse(p, {0.48f, -0.4f}, {0.27f, 0.2f}));
    d = Union(d, Segment(p, {-0.19f, -0.52f}, {-0.19f, 0.62f}, 0.065f));
    d = Union(d, Segment(p, {0.71f, -0.37f}, {0.71f, 0.77f}, 0.065f));
    d = Union(d, Polygon(p, {{-0.255f, 0.48f}, {0.775f, 0.63f}, {0.775f, 0.88f}, {-0.255f, 0.73f}}));
    return d;
}

// Cuts a wide stroke out of the shape first and then lays a thinner one in the gap, which leaves a
// clear margin of 0.17 - 0.075 = 0.095 on both sides of the slash. In the other order the cut
// would remove the slash too.
float Slashed(float d, vec2 p) {
    vec2 a{-0.8f, 0.8f}, b{0.8f, -0.8f};
    return Union(Subtract(d, Segment(p, a, b, 0.17f)), Segment(p, a, b, 0.075f));
}

// Two strokes that meet at (x + 0.28 * dir, 0), so dir = 1 points right and dir = -1 points left;
// r is half the stroke's thickness.
float Chevron(vec2 p, float x, float dir, float r) {
    return Union(Segment(p, {x - 0.28f * dir, 0.62f}, {x + 0.28f * dir, 0.f}, r),
                 Segment(p, {x + 0.28f * dir, 0.f}, {x - 0.28f * dir, -0.62f}, r));
}

// The shaft reaches up to y = 0.08 and the head starts at 0.02, so they overlap and no seam shows.
// The flat bar below belongs to the shape as well, which matters to SdfSit, where the whole thing
// is mirrored.
float UpArrow(vec2 p) {
    float d = Polygon(p, {{-0.6f, 0.02f}, {0.f, 0.72f}, {0.6f, 0.02f}});
    d = Union(d, RoundBox(p, {0.f, -0.25f}, {0.17f, 0.33f}, 0.03f));
    return Union(d, RoundBox(p, {0.f, -0.82f}, {0.78f, 0.08f}, 0.08f));
}

// The triangle's lower corners lie on the circle: (0.502, 0.29) from its centre has length 0.58.
// Its sides leave there almost along the tangent, so the outline has no visible kink. Changing the
// radius means working out those corners again.
float Drop(vec2 p) {
    float d = Circle(p, {0.f, -0.28f}, 0.58f);
    return Union(d, Polygon(p, {{-0.502f, 0.01f}, {0.f, 0.92f}, {0.502f, 0.01f}}));
}

// The rounded box reaches down to y = -0.45, just below the circles' lowest points at -0.44, and
// so gives the cloud a flat base.
float Cloud(vec2 p) {
    float d = Circle(p, {-0.4f, -0.1f}, 0.34f);
    d = Union(d, Circle(p, {0.05f, 0.12f}, 0.45f));
    d = Union(d, Circle(p, {0.47f, -0.12f}, 0.32f));
    return Union(d, RoundBox(p, {0.03f, -0.25f}, {0.8f, 0.2f}, 0.2f));
}

// cos(8a) peaks eight times a turn, giving eight teeth. Scaling by 2.5 before the clamp flattens
// tips and valleys, so the radius moves between 0.55 and 0.85. The multiplier must stay a whole
// number, or the outline would jump where atan2 wraps from pi to -pi.
float Gear(vec2 p) {
    float a = std::atan2(p.y, p.x);
    float teeth = std::clamp(std::cos(a * 8.f) * 2.5f, -1.f, 1.f);
    float d = glm::length(p) - (0.7f + 0.15f * teeth);
    return Subtract(d, Circle(p, {0.f, 0.f}, 0.3f));
}

// The filled face of a rounded rect with a thin darker rim, so a tinted panel reads framed.
SpritePainter Panel(float radius, float rim, float rimShade) {
    return [=](vec2 p, float px) {
        // The box stops one texel short of the sprite's edge, which leaves room for the
        // antialiased ramp. At 64 texels px is 0.03125, so the half size is 0.96875.
        float d = RoundBox(p, {0.f, 0.f}, {1.f - px, 1.f - px}, radius);
        // The rim lies inside the outline: 0.09 is close to 3 texels at size 64. "panel_flat"
        // passes a rim of 0 and a shade of 1, which leaves one even white.
        float shade = d > -rim ? rimShade : 1.f;
        return vec4(shade, shade, shade, Coverage(d, px));
    };
}

// Rounded button face with a darker lip along its bottom edge.
SpritePainter ButtonFace(float radius, float lip) {
    return [=](vec2 p, float px) {
        float outer = RoundBox(p, {0.f, 0.f}, {1.f - px, 1.f - px}, radius);
        // Raising the centre by half the lip and shrinking the half height by the same amount
        // keeps the top edge in place and lifts the bottom edge by the full lip.
        float face = RoundBox(p, {0.f, lip * 0.5f}, {1.f - px, 1.f - px - lip * 0.5f}, radius);
        float t = Coverage(face, px);
        // The lip (t = 0) gets 0.72. The face (t = 1) runs from about 0.98 at the bottom to 1 at
        // the top, and t blends the two along the face's edge.
        float shade = 0.72f + 0.28f * t * (0.93f + 0.07f * (p.y * 0.5f + 0.5f));
        return vec4(shade, shade, shade, Coverage(outer, px));
    };
}

// The shapes of the sprites: signed distances (Sdf*) or whole painters (Paint*).
// A soft dark blur around a rounded rect, for the shadow under a card.
vec4 PaintShadow(vec2 p, float) {
    float dist = RoundBox(p, {0, 0}, {0.55f, 0.55f}, 0.2f);
    // Full strength inside the box, fading to nothing 0.42 outside it, at 0.55 + 0.42 = 0.97, just
    // before the sprite ends. Squaring softens the tail: halfway out a is 0.5 and the alpha 0.25 *
    // 0.6 = 0.15.
    float a = 1.f - std::clamp(dist / 0.42f, 0.f, 1.f);
    return vec4(0.f, 0.f, 0.f, a * a * 0.6f);
}

vec4 PaintWhite(vec2, float) {
    return vec4(1.f);
}

// The corner radius equals the half size, so this is a disc; nine-slicing stretches its middle
// into a pill.
float SdfBar(vec2 p) {
    return RoundBox(p, {0, 0}, {0.94f, 0.94f}, 0.94f);
}

float SdfCircle(vec2 p) {
    return Circle(p, {0, 0}, 0.95f);
}

vec4 PaintRing(vec2 p, float px) {
    float ring = Coverage(Ring(p, {0, 0}, 0.86f, 0.085f), px);
    float disc = Coverage(Circle(p, {0, 0}, 0.86f), px);
    // The inside is a faint fill of 22% alpha. Taking the larger value, not the sum, keeps the
    // stroke even where it overlaps the disc.
    return vec4(1.f, 1.f, 1.f, std::max(ring, disc * 0.22f));
}

vec4 PaintKnob(vec2 p, float px) {
    // Brightest at a point up and to the left, falling to 0.8 at a distance of 1.2 or more. The
    // rim then takes off another 15%, so the darkest shade is 0.8 * 0.85 = 0.68.
    float light = glm::length(p - vec2(-0.3f, 0.35f));
    float shade = 1.f - 0.2f * std::clamp(light / 1.2f, 0.f, 1.f);
    float rim = Coverage(Ring(p, {0, 0}, 0.9f, 0.04f), px);
    shade = shade * (1.f - 0.15f * rim);
    return vec4(shade, shade, shade, Coverage(Circle(p, {0, 0}, 0.94f), px));
}

float SdfStar(vec2 p) {
    return Star(p, {0, -0.06f}, 0.97f, 0.42f, 5, kPi / 2);
}

float SdfStarEmpty(vec2 p) {
    // The absolute value turns the outline into a band reaching 0.06 to either side, so the stroke
    // is 0.12 wide.
    return std::abs(Star(p, {0, -0.06f}, 0.9f, 0.4f, 5, kPi / 2)) - 0.06f;
}

float SdfLock(vec2 p) {
    float body = RoundBox(p, {0, -0.32f}, {0.64f, 0.52f}, 0.13f);
    float shackle = Arc(p, {0, 0.24f}, 0.38f, 0.11f, 0.f, kPi);
    // The legs run down to -0.1, past the body's top edge at 0.2, so shackle and body join. The
    // keyhole is cut last, from the joined shape.
    shackle = Union(shackle, Segment(p, {-0.38f, 0.24f}, {-0.38f, -0.1f}, 0.11f));
    shackle = Union(shackle, Segment(p, {0.38f, 0.24f}, {0.38f, -0.1f}, 0.11f));
    float hole = Union(Circle(p, {0, -0.22f}, 0.13f), Segment(p, {0, -0.22f}, {0, -0.52f}, 0.055f));
    return Subtract(Union(body, shackle), hole);
}

float SdfSoundOn(vec2 p) {
    float s = Speaker(p);
    s = Union(s, Arc(p, {0.0f, 0}, 0.36f, 0.075f, -0.85f, 0.85f));
    return Union(s, Arc(p, {0.0f, 0}, 0.68f, 0.075f, -0.9f, 0.9f));
}

float SdfSoundOff(vec2 p) {
    float s = Speaker(p);
    s = Union(s, Segment(p, {0.28f, -0.28f}, {0.82f, 0.28f}, 0.075f));
    return Union(s, Segment(p, {0.28f, 0.28f}, {0.82f, -0.28f}, 0.075f));
}

float SdfMusicOff(vec2 p) {
    return Slashed(Note(p), p);
}

float SdfPlay(vec2 p) {
    // Taking a constant off a distance grows the shape and rounds its corners; here the tip moves
    // from 0.74 to 0.82.
    return Polygon(p, {{-0.46f, 0.68f}, {0.74f, 0.f}, {-0.46f, -0.68f}}) - 0.08f;
}

float SdfPause(vec2 p) {
    return Union(RoundBox(p, {-0.33f, 0}, {0.19f, 0.72f}, 0.07f),
    RoundBox(p, {0.33f, 0}, {0.19f, 0.72f}, 0.07f));
}

float SdfHome(vec2 p) {
    float roof = Polygon(p, {{-0.86f, 0.04f}, {0.f, 0.84f}, {0.86f, 0.04f}}) - 0.04f;
    float body = Box(p, {0, -0.4f}, {0.58f, 0.46f});
    // The door's lower edge is at -0.87 and the body's at -0.86, so the cut runs out through the
    // bottom and leaves no sliver.
    float door = Box(p, {0, -0.6f}, {0.16f, 0.27f});
    return Subtract(Union(roof, body), door);
}

float SdfRetry(vec2 p) {
    float a0 = 0.35f * kPi;
    // The arc runs from about 77 to 366 degrees, leaving a gap of some 72 degrees at the upper
    // right for the arrowhead.
    float arc = Arc(p, {0, 0}, 0.6f, 0.13f, a0 + 0.25f, 2.f * kPi + 0.1f);
    vec2 at = 0.6f * vec2(std::cos(a0 + 0.25f), std::sin(a0 + 0.25f));
    vec2 radial = glm::normalize(at), tangent{-radial.y, radial.x};
    // The head sits on the arc's starting end, its base across the stroke and its tip 0.42 against
    // the tangent. The tangent points counterclockwise, so the arrow points clockwise, into the
    // gap.
    float head = Polygon(p, {at + radial * 0.33f, at - tangent * 0.42f, at - radial * 0.33f});
    return Union(arc, head);
}

float SdfNext(vec2 p) {
    float tri = Polygon(p, {{-0.7f, 0.68f}, {0.42f, 0.f}, {-0.7f, -0.68f}}) - 0.05f;
    return Union(tri, RoundBox(p, {0.62f, 0}, {0.13f, 0.72f}, 0.05f));
}

float SdfClose(vec2 p) {
    return Union(Segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.15f),
    Segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.15f));
}

float SdfPaw(vec2 p) {
    float pad = Ellipse(p, {0, -0.38f}, {0.5f, 0.42f});
    pad = Union(pad, Ellipse(p, {-0.72f, 0.14f}, {0.19f, 0.24f}));
    pad = Union(pad, Ellipse(p, {-0.28f, 0.56f}, {0.2f, 0.26f}));
    pad = Union(pad, Ellipse(p, {0.28f, 0.56f}, {0.2f, 0.26f}));
    return Union(pad, Ellipse(p, {0.72f, 0.14f}, {0.19f, 0.24f}));
}

float SdfClaw(vec2 p) {
    // A start value far outside, so the first Union simply yields the first stroke.
    float c = 1e9f;
    for (int i = -1; i <= 1; ++i) {
        float x = 0.5f * float(i);
        // The half thickness depends on p.y, which tapers each scratch from about 0.09 at its
        // lower end to 0.05 at its upper end.
        c = Union(c, Segment(p, {x - 0.28f, -0.78f}, {x + 0.28f, 0.78f}, 0.045f + 0.05f * (0.5f - p.y * 0.5f)));
    }
    return c;
}

float SdfBite(vec2 p) {
    float jaw = RoundBox(p, {0, 0.62f}, {0.85f, 0.16f}, 0.16f);
    jaw = Union(jaw, Polygon(p, {{-0.62f, 0.5f}, {-0.22f, 0.5f}, {-0.42f, -0.35f}}));
    jaw = Union(jaw, Polygon(p, {{0.22f, 0.5f}, {0.62f, 0.5f}, {0.42f, -0.35f}}));
    float low = RoundBox(p, {0, -0.68f}, {0.85f, 0.14f}, 0.14f);
    low = Union(low, Polygon(p, {{-0.16f, -0.58f}, {0.16f, -0.58f}, {0.f, -0.15f}}));
    return Union(jaw, low);
}

float SdfSit(vec2 p) {
    // UpArrow mirrored top to bottom and shifted: its tip at y = 0.72 lands at -0.82, on the bar
    // drawn below.
    float a = UpArrow({p.x, -p.y - 0.1f});
    return Union(Subtract(a, RoundBox(p, {0, 0.92f}, {0.9f, 0.1f}, 0.f)),
                 RoundBox(p, {0, -0.82f}, {0.78f, 0.08f}, 0.08f));
}

float SdfRun(vec2 p) {
    return Union(Chevron(p, -0.3f, 1.f, 0.12f), Chevron(p, 0.32f, 1.f, 0.12f));
}

float SdfFire(vec2 p) {
    // Shifting x by the square of y bends the tip to the left: at y = 0.9 by about 0.1.
    vec2 q{p.x + 0.12f * p.y * p.y, p.y};
    float outer = Drop(q * 1.02f);
    // Scaling p by 2.2 makes the drop 2.2 times smaller, and dividing the result by 2.2 brings the
    // distance back to sprite units for Coverage().
    float inner = Drop((p - vec2(0.f, -0.38f)) * 2.2f) / 2.2f;
    return Subtract(outer, inner);
}

float SdfCheck(vec2 p) {
    return Union(Segment(p, {-0.66f, 0.02f}, {-0.2f, -0.48f}, 0.14f),
    Segment(p, {-0.2f, -0.48f}, {0.7f, 0.56f}, 0.14f));
}

float SdfArrowLeft(vec2 p) {
    return Chevron(p, 0.05f, -1.f, 0.15f);
}

float SdfArrowRight(vec2 p) {
    return Chevron(p, -0.05f, 1.f, 0.15f);
}

float SdfHeart(vec2 p) {
    float h = Union(Circle(p, {-0.4f, 0.3f}, 0.44f), Circle(p, {0.4f, 0.3f}, 0.44f));
    return Union(h, Polygon(p, {{-0.81f, 0.16f}, {0.81f, 0.16f}, {0.f, -0.86f}}));
}

float SdfCoin(vec2 p) {
    return Subtract(Circle(p, {0, 0}, 0.92f), Ring(p, {0, 0}, 0.66f, 0.06f));
}

float SdfCamera(vec2 p) {
    float body = Union(RoundBox(p, {0, -0.12f}, {0.88f, 0.56f}, 0.16f),
    RoundBox(p, {-0.3f, 0.48f}, {0.28f, 0.16f}, 0.06f));
    return Subtract(body, Ring(p, {0, -0.12f}, 0.3f, 0.08f));
}

float SdfSun(vec2 p) {
    float s = Circle(p, {0, 0}, 0.42f);
    for (int i = 0; i < 8; ++i) {
        vec2 dir{std::cos(float(i) * kPi / 4.f), std::sin(float(i) * kPi / 4.f)};
        s = Union(s, Segment(p, dir * 0.6f, dir * 0.86f, 0.075f));
    }
    return s;
}

float SdfRain(vec2 p) {
    float c = Cloud((p - vec2(0.f, 0.3f)) * 1.15f) / 1.15f;
    for (int i = -1; i <= 1; ++i)
        c = Union(c, Segment(p, {0.35f * float(i) + 0.08f, -0.3f}, {0.35f * float(i) - 0.08f, -0.8f}, 0.065f));
    return c;
}

float SdfSnow(vec2 p) {
    float s = Circle(p, {0, 0}, 0.14f);
    for (int i = 0; i < 6; ++i) {
        vec2 dir{std::cos(float(i) * kPi / 3.f + kPi / 2), std::sin(float(i) * kPi / 3.f + kPi / 2)};
        // At right angles to the arm, so each barb leaves it at 45 degrees: 0.2 outwards and 0.2
        // to one side.
        vec2 side{-dir.y, dir.x};
        s = Union(s, Segment(p, {0, 0}, dir * 0.88f, 0.06f));
        s = Union(s, Segment(p, dir * 0.55f, dir * 0.75f + side * 0.2f, 0.05f));
        s = Union(s, Segment(p, dir * 0.55f, dir * 0.75f - side * 0.2f, 0.05f));
    }
    return s;
}

float SdfMoon(vec2 p) {
    return Subtract(Circle(p, {-0.05f, 0}, 0.82f), Circle(p, {0.38f, 0.28f}, 0.68f));
}

float SdfRoar(vec2 p) {
    return Star(p, {0, 0}, 0.96f, 0.66f, 11, kPi / 2);
}

float SdfShop(vec2 p) {
    // The bag's top edge is at -0.26 + 0.6 = 0.34, the very height at which the handle's half ring
    // begins.
    float bag = RoundBox(p, {0, -0.26f}, {0.72f, 0.6f}, 0.12f);
    return Union(bag, Arc(p, {0, 0.34f}, 0.34f, 0.09f, 0.f, kPi));
}

float SdfQuit(vec2 p) {
    // The arc leaves out 0.62 radians on either side of straight up, where the upright stroke
    // stands.
    float ring = Arc(p, {0, -0.05f}, 0.64f, 0.12f, kPi / 2 + 0.62f, kPi / 2 + 2.f * kPi - 0.62f);
    return Union(ring, Segment(p, {0, 0.0f}, {0, 0.84f}, 0.12f));
}

float SdfLevels(vec2 p) {
    float g = 1e9f;
    for (float x : {-0.42f, 0.42f})
        for (float y : {-0.42f, 0.42f}) g = Union(g, RoundBox(p, {x, y}, {0.34f, 0.34f}, 0.1f));
    return g;
}

float SdfPlus(vec2 p) {
    return Union(RoundBox(p, {0, 0}, {0.72f, 0.16f}, 0.08f), RoundBox(p, {0, 0}, {0.16f, 0.72f}, 0.08f));
}

float SdfClock(vec2 p) {
    float c = Ring(p, {0, 0}, 0.8f, 0.1f);
    c = Union(c, Segment(p, {0, 0}, {0, 0.55f}, 0.08f));
    return Union(c, Segment(p, {0, 0}, {0.38f, -0.2f}, 0.08f));
}

float SdfVideo(vec2 p) {
    float screen = RoundBox(p, {0, 0}, {0.9f, 0.64f}, 0.16f);
    return Subtract(screen, Polygon(p, {{-0.22f, 0.32f}, {0.34f, 0.f}, {-0.22f, -0.32f}}));
}

}  // namespace

const std::vector<SpriteDef>& SpriteDefinitions() {
    // The borders decide how many texels are left to stretch: 64 - 2 * 26 = 12 for the panels, 32
    // - 2 * 15 = 2 for the bar. A panel's corner takes 1 texel of inset plus 24 of radius, so it
    // fits within its border of 26; a larger radius needs a larger border. Names must be unique,
    // since the atlas looks sprites up by them.
    static const std::vector<SpriteDef> defs = {
        {"white", 8, 0.f, PaintWhite},
        {"panel", 64, 26.f, Panel(0.75f, 0.09f, 0.86f)},
        {"panel_flat", 64, 26.f, Panel(0.75f, 0.f, 1.f)},
        {"button", 64, 26.f, ButtonFace(0.62f, 0.18f)},
        {"bar", 32, 15.f, Shape(SdfBar)},
        {"shadow", 64, 30.f, PaintShadow},
        {"circle", 128, 0.f, Shape(SdfCircle)},
        {"ring", 128, 0.f, PaintRing},
        {"knob", 128, 0.f, PaintKnob},
        {"star", 128, 0.f, Shape(SdfStar)},
        {"star_empty", 128, 0.f, Shape(SdfStarEmpty)},
        {"lock", 128, 0.f, Shape(SdfLock)},
        {"sound_on", 128, 0.f, Shape(SdfSoundOn)},
        {"sound_off", 128, 0.f, Shape(SdfSoundOff)},
        {"music_on", 128, 0.f, Shape(Note)},
        {"music_off", 128, 0.f, Shape(SdfMusicOff)},
        {"play", 128, 0.f, Shape(SdfPlay)},
        {"pause", 128, 0.f, Shape(SdfPause)},
        {"home", 128, 0.f, Shape(SdfHome)},
        {"retry", 128, 0.f, Shape(SdfRetry)},
        {"next", 128, 0.f, Shape(SdfNext)},
        {"settings", 128, 0.f, Shape(Gear)},
        {"close", 128, 0.f, Shape(SdfClose)},
        {"paw", 128, 0.f, Shape(SdfPaw)},
        {"claw", 128, 0.f, Shape(SdfClaw)},
        {"bite", 128, 0.f, Shape(SdfBite)},
        {"jump", 128, 0.f, Shape(UpArrow)},
        {"sit", 128, 0.f, Shape(SdfSit)},
        {"run", 128, 0.f, Shape(SdfRun)},
        {"drop", 128, 0.f, Shape(Drop)},
        {"fire", 128, 0.f, Shape(SdfFire)},
        {"check", 128, 0.f, Shape(SdfCheck)},
        {"arrow_left", 128, 0.f, Shape(SdfArrowLeft)},
        {"arrow_right", 128, 0.f, Shape(SdfArrowRight)},
        {"heart", 128, 0.f, Shape(SdfHeart)},
        {"coin", 128, 0.f, Shape(SdfCoin)},
        {"camera", 128, 0.f, Shape(SdfCamera)},
        {"sun", 128, 0.f, Shape(SdfSun)},
        {"cloud", 128, 0.f, Shape(Cloud)},
        {"rain", 128, 0.f, Shape(SdfRain)},
        {"snow", 128, 0.f, Shape(SdfSnow)},
        {"moon", 128, 0.f, Shape(SdfMoon)},
        {"roar", 128, 0.f, Shape(SdfRoar)},
        {"shop", 128, 0.f, Shape(SdfShop)},
        {"quit", 128, 0.f, Shape(SdfQuit)},
        {"levels", 128, 0.f, Shape(SdfLevels)},
        {"plus", 128, 0.f, Shape(SdfPlus)},
        {"clock", 128, 0.f, Shape(SdfClock)},
        {"video", 128, 0.f, Shape(SdfVideo)},
    };
    return defs;
}

}  // namespace prowl
