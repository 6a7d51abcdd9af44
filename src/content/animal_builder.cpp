/*
 * Builds an animal from code: a tree of bones with simple shapes on them, sized by a table row for
 * its species and coloured by one of its coats. Build merges the row with any BodyParts changes,
 * makes the root with its components, then adds body, chest, neck, head, jaw, ears, legs and tail.
 * Each step hangs its bones on ones made earlier, so parents come first. The steps share a Rig,
 * which holds the merged shape, the species and the RigBuilder. Finish comes last, because it
 * captures the rest pose of the complete skeleton.
 */
#include "content/animal_builder.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "content/animal_poses.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "render/animator.hpp"
#include "render/blob_shadow.hpp"
#include "render/mesh_builder.hpp"
#include "render/pose_controller.hpp"
#include "render/rig_builder.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/wader.hpp"

namespace prowl {

namespace {

// AddHorns draws a shape for each value but None, which leaves the mesh empty.
enum class Horns { None, Antlers, Bull, Tusks };

int J(Joint j) { return int(j); }

// The proportions of one species. The rows in ShapeOf fill these fields by position, so a field
// added, removed or moved here means changing every row. Most parts are sized as multiples of
// these values, so one number can move several shapes.
struct Shape {
    float bodyLen, bodyR, bodyW;  // torso length, half height, half width
    float legLen, legR;           // body centre to ground; upper leg radius
    // neckPitch is in radians above straight ahead: 0 points along +z, and the deer's 0.95 is
    // about 54 degrees up.
    float neckLen, neckR, neckPitch;
    float headLen, headR, snoutLen, snoutR;
    float earLen, earW;
    bool roundEars;
    // tailDroop is the fall for each unit the tail goes back. 0.55 slopes about 29 degrees down,
    // and the hare's -0.5 points the tail up.
    float tailLen, tailR, tailDroop;
    Horns horns;
    bool mane, hooves, tuft;
    float frontBoost;             // extra front leg length (sloped backs)
    float hump;
    float stride;
};

const Shape& ShapeOf(Species s) {
    // Indexed by the Species value, so the rows must stay in the enum's order, with one for each
    // species. The name table in Name follows the same order.
    static const Shape shapes[] = {
        // Cheetah: long legs, small head, deep chest, long tail; broad enough across the
        // back and haunches to read as a body from the follow camera behind it.
        {1.25f, 0.27f, 0.28f, 0.72f, 0.075f, 0.34f, 0.12f, 0.45f, 0.32f, 0.14f, 0.11f, 0.075f, 0.1f, 0.07f, true,
         0.85f, 0.05f, 0.55f, Horns::None, false, false, false, 0.f, 0.f, 1.f},
        // Cub: a small copy with a big head and short legs.
        {0.62f, 0.15f, 0.12f, 0.3f, 0.045f, 0.14f, 0.075f, 0.5f, 0.24f, 0.11f, 0.06f, 0.055f, 0.07f, 0.06f, true,
         0.38f, 0.03f, 0.5f, Horns::None, false, false, false, 0.f, 0.f, 0.8f},
        // Deer.
        {1.15f, 0.27f, 0.2f, 0.8f, 0.06f, 0.5f, 0.1f, 0.95f, 0.34f, 0.12f, 0.18f, 0.065f, 0.17f, 0.08f, false,
         0.16f, 0.05f, 0.3f, Horns::Antlers, false, true, false, 0.f, 0.f, 1.f},
        // Hare.
        {0.42f, 0.14f, 0.11f, 0.2f, 0.035f, 0.08f, 0.07f, 0.6f, 0.18f, 0.08f, 0.06f, 0.05f, 0.2f, 0.045f, false,
         0.07f, 0.05f, -0.5f, Horns::None, false, false, false, -0.04f, 0.f, 0.7f},
        // Boar: short legs, big wedge head, tusks.
        {1.05f, 0.33f, 0.26f, 0.5f, 0.075f, 0.18f, 0.2f, 0.05f, 0.42f, 0.19f, 0.2f, 0.1f, 0.12f, 0.08f, false,
         0.28f, 0.025f, 0.8f, Horns::Tusks, true, true, true, 0.03f, 0.08f, 0.75f},
        // Zebra.
        {1.45f, 0.34f, 0.24f, 0.95f, 0.08f, 0.62f, 0.13f, 0.85f, 0.52f, 0.15f, 0.26f, 0.095f, 0.16f, 0.07f, false,
         0.5f, 0.035f, 0.9f, Horns::None, true, true, true, 0.f, 0.f, 1.f},
        // Buffalo: heavy, low head, curved horns, a hump.
        {1.7f, 0.45f, 0.36f, 0.85f, 0.11f, 0.28f, 0.26f, 0.1f, 0.5f, 0.22f, 0.2f, 0.14f, 0.14f, 0.09f, false,
         0.55f, 0.04f, 0.95f, Horns::Bull, false, true, true, 0.f, 0.16f, 0.8f},
        // Hyena: sloping back, round ears, thick neck.
        {1.0f, 0.25f, 0.19f, 0.58f, 0.065f, 0.3f, 0.14f, 0.35f, 0.34f, 0.14f, 0.14f, 0.08f, 0.11f, 0.08f, true,
         0.35f, 0.05f, 0.8f, Horns::None, true, false, true, 0.12f, 0.f, 0.95f},
    };
    // The clamp keeps a bad value inside the table: below zero reads the first row, too large
    // reads the last.
    return shapes[std::clamp(int(s), 0, int(Species::Count) - 1)];
}

// One coat: the main colour, the second colour and the pattern's colour as 0xRRGGBB, then the
// pattern's kind, scale and strength.
struct CoatDef {
    uint32_t color, second, pattern;
    Pattern kind;
    float scale, amount;
};

// The casts keep the low 8 bits of each shift: 0xe2a54a gives 226, 165 and 74. Alpha is full.
Color Hex(uint32_t rgb) { return Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255); }

// The position in a list is the skin number, so a reordering changes what an existing number looks
// like. Skin 0 is also the fallback in Skin, so no list may be empty.
const std::vector<CoatDef>& CoatsOf(Species s) {
    static const std::vector<CoatDef> cheetah = {
        {0xe2a54a, 0xf7ead0, 0x20160e, Pattern::Spots, 9.f, 1.f},       // savanna
        {0xe8e4de, 0xffffff, 0x5d5d6a, Pattern::Rosettes, 7.f, 1.f},    // snow
        {0x3b3633, 0x5a524b, 0x121010, Pattern::Rosettes, 6.f, 0.8f},   // shadow
        {0xd8823a, 0xf4dcb5, 0x2a170c, Pattern::Patches, 4.5f, 1.f},    // king
    };
    static const std::vector<CoatDef> deer = {{0xb4743d, 0xf3e8d6, 0xf4ecdc, Pattern::Spots, 6.f, 0.55f},
                                              {0x8f5d36, 0xe8dccb, 0x000000, Pattern::None, 1.f, 0.f}};
    static const std::vector<CoatDef> hare = {{0xa9896a, 0xf1e9de, 0x6d5943, Pattern::Patches, 5.f, 0.35f}};
    static const std::vector<CoatDef> boar = {{0x574a42, 0x6b5d52, 0x3a302a, Pattern::Patches, 5.f, 0.5f}};
    static const std::vector<CoatDef> zebra = {{0xf3f1ea, 0xf6f4ef, 0x1c1c1e, Pattern::Stripes, 3.4f, 1.f}};
    static const std::vector<CoatDef> buffalo = {{0x3d3632, 0x4a413b, 0x2a2522, Pattern::Patches, 3.f, 0.4f}};
    static const std::vector<CoatDef> hyena = {{0xb89d72, 0xdccdaf, 0x4b3826, Pattern::Spots, 5.5f, 0.9f}};
    // The cub shares the cheetah's list, so the same skin number gives parent and cub matching
    // coats. Skin then softens the cub's.
    switch (s) {
    case Species::Cheetah:
    case Species::Cub: return cheetah;
    case Species::Deer: return deer;
    case Species::Hare: return hare;
    case Species::Boar: return boar;
    case Species::Zebra: return zebra;
    case Species::Buffalo: return buffalo;
    default: return hyena;
    }
}

// The colour of material 1, which covers the nose, eyes, mane, hooves and tail tuft. Species
// without a case get the default.
Color DarkOf(Species s) {
    switch (s) {
    case Species::Zebra: return Hex(0x1c1c1e);
    case Species::Deer: return Hex(0x2a2018);
    case Species::Boar: return Hex(0x2a211b);
    case Species::Buffalo: return Hex(0x1b1816);
    case Species::Hyena: return Hex(0x2e241a);
    default: return Hex(0x191412);
    }
}

// The colour of material 2, used by antlers, horns and tusks. The material is made for species
// without horns too, since horns can be added through BodyParts.
Color HornOf(Species s) {
    switch (s) {
    case Species::Deer: return Hex(0xcdb48c);
    case Species::Buffalo: return Hex(0x4d4843);
    default: return Hex(0xf1ead8);
    }
}

}  // namespace

std::string_view AnimalBuilder::Name(Species s) {
    static const char* names[] = {"Cheetah", "Cub", "Deer", "Hare", "Boar", "Zebra", "Buffalo", "Hyena"};
    return names[std::clamp(int(s), 0, int(Species::Count) - 1)];
}

// Matches the whole name without regard to case: "hyena" finds Hyena, "hy" finds nothing. An
// unknown name gives nullopt, so the caller decides what to do about it.
std::optional<Species> AnimalBuilder::PlanNamed(std::string_view name) {
    for (int i = 0; i < int(Species::Count); ++i) {
        const std::string_view plan = Name(Species(i));
        // The sizes are compared first because std::equal reads as many characters of `name` as
        // `plan` has.
        if (plan.size() == name.size() &&
            std::equal(plan.begin(), plan.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return Species(i);
    }
    return std::nullopt;
}

float AnimalBuilder::BodyHeight(Species s) { return ShapeOf(s).legLen; }
// Has to follow the same rule for legs as WithParts, or the height told here would differ from
// that of the animal built.
float AnimalBuilder::BodyHeight(Species s, const BodyParts& parts) { return parts.legs.value_or(ShapeOf(s).legLen); }

namespace {
// The horn names that BodyParts may use. WithParts and KnowsHorns both read this table, so a new
// kind of horns needs one entry here and a branch in AddHorns.
constexpr std::pair<std::string_view, Horns> kHorns[] = {
    {"none", Horns::None}, {"antlers", Horns::Antlers}, {"bull", Horns::Bull}, {"tusks", Horns::Tusks}};

// The plan's shape with a species file's changes.
Shape WithParts(Species s, const BodyParts& parts) {
    Shape shape = ShapeOf(s);
    // A name that is not in the table leaves the plan's own horns in place without a message;
    // KnowsHorns is there to test a name beforehand.
    if (parts.horns)
        for (const auto& [name, horns] : kHorns)
            if (name == *parts.horns) shape.horns = horns;
    // The test is whether a value was given, not what it is: a mane of false takes the zebra's
    // mane off, while no value keeps it.
    if (parts.mane) shape.mane = *parts.mane;
    if (parts.tuft) shape.tuft = *parts.tuft;
    if (parts.tail) shape.tailLen = *parts.tail;
    // Leg length reaches further than the legs: it sets the height of the body bone and is passed
    // to the wader and the pose controller in Finish.
    if (parts.legs) shape.legLen = *parts.legs;
    if (parts.neck) shape.neckLen = *parts.neck;
    return shape;
}
}  // namespace

bool AnimalBuilder::KnowsHorns(std::string_view name) {
    for (const auto& h : kHorns)
        if (h.first == name) return true;
    return false;
}

int AnimalBuilder::SkinCount(Species s) { return int(CoatsOf(s).size()); }

MaterialPtr AnimalBuilder::Skin(Species s, int skin) {
    const auto& coats = CoatsOf(s);
    // Checked while skin is still signed; -1 cast to size_t would become a huge index.
    if (skin < 0 || skin >= int(coats.size())) {
        Log::Warning("content", "no skin " + std::to_string(skin) + " for " + std::string(Name(s)) + "; using skin 0");
        skin = 0;
    }
    const CoatDef& c = coats[size_t(skin)];
    auto m = Material::Coat(std::string(Name(s)) + "_skin" + std::to_string(skin), Hex(c.color), Hex(c.second), c.kind,
                            Hex(c.pattern), c.scale);
    m->patternAmount = c.amount;
    if (s == Species::Cub) {
        // Cubs are fluffier and paler, with finer spots.
        m->color = glm::mix(m->color, Color(1.f), 0.12f);
        // For skin 0 the scale goes from 9 to 14.4 and the amount from 1 to 0.75.
        m->patternScale *= 1.6f;
        m->patternAmount *= 0.75f;
    }
    return m;
}


namespace {

// What every step of a build works on.
struct Rig {
    // The shape and the builder are held by reference, so a Rig is good only while Build's locals
    // live.
    const Shape& S;
    Species species;
    RigBuilder& rig;
    // Cats get tear lines on the face and an end piece on the tail.
    bool cat() const { return species == Species::Cheetah || species == Species::Cub; }
};

// Shared by body and chest so that the second colour starts at the same level on both and the
// belly has no step where they meet.
constexpr float kBelly = -0.45f;

GameObject* MakeRoot(Scene& scene, const Shape& S, Species species, int skin, Transform* parent) {
    // The root stands at ground level; everything else is placed above it.
    GameObject* root = scene.CreateObject(std::string(AnimalBuilder::Name(species)), parent);
    auto* pose = root->AddComponent<PoseController>();
    pose->poses = &AnimalPoses::Set();
    auto* skinR = root->AddComponent<SkinnedMeshRenderer>();
    auto* anim = root->AddComponent<Animator>();
    anim->SetBool("GroundedIdle", true);
    auto* shadow = root->AddComponent<BlobShadow>();
    // For the cheetah: radius 0.28 * 2.4 = 0.672, length 1.25 * 1.2 + 0.32 * 0.5 = 1.66. Half the
    // head's length is added because the head reaches out past the torso.
    shadow->radius = S.bodyW * 2.4f;
    shadow->length = S.bodyLen * 1.2f + S.headLen * 0.5f;

    // The order is fixed: the number given last to each Part call picks from this list, 0 for the
    // coat, 1 for dark parts and 2 for horn.
    skinR->materials = {AnimalBuilder::Skin(species, skin), Material::Make("dark", DarkOf(species)),
                        Material::Make("horn", HornOf(species))};
    skinR->materials[1]->gloss = 0.3f;
    skinR->materials[2]->gloss = 0.2f;
    return root;
}

GameObject* BuildBody(const Rig& B, Transform* root) {
    const Shape& S = B.S;
    // The centre of the body is legLen above the root, which puts the feet at the root's height
    // once BuildLeg has measured down from here.
    GameObject* body = B.rig.Bone("Body", root, {0.f, S.legLen, 0.f}, J(Joint::Body));
    MeshBuilder b;
    b.SecondColorBelow(kBelly);
    // Runs from 0.60 of bodyLen behind the bone to 0.24 ahead of it. The chest starts 0.12 behind
    // the same point, so the two overlap and no gap opens when the chest turns.
    b.Ellipsoid({0.f, 0.f, -S.bodyLen * 0.18f}, {S.bodyW, S.bodyR * 0.95f, S.bodyLen * 0.42f}, 8, 5, 0.03f, 3u);
    B.rig.Part(body, b, 0);
    return body;
}

GameObject* BuildChest(const Rig& B, GameObject* body) {
    const Shape& S = B.S;
    // The 0.02 lift is added again as a plain number in BuildLeg, so the two must change together
    // or the front feet leave the ground.
    GameObject* chest = B.rig.Bone("Chest", body->transform(), {0.f, 0.02f, S.bodyLen * 0.2f}, J(Joint::Chest));
    MeshBuilder b;
    b.SecondColorBelow(kBelly);
    b.Ellipsoid({0.f, 0.f, 0.02f}, {S.bodyW * 1.05f, S.bodyR * 1.08f, S.bodyLen * 0.32f}, 8, 5, 0.03f, 4u);
    // The hump's centre is inside the chest and only its top shows. For the buffalo it reaches
    // 0.315 + 0.34 = 0.655 above the bone, where the chest ends at 0.486, so about 0.17 stands
    // out.
    if (S.hump > 0.f) b.Ellipsoid({0.f, S.bodyR * 0.7f, 0.f}, {S.bodyW * 0.8f, S.hump + S.bodyR * 0.4f, S.bodyLen * 0.25f}, 7, 4);
    B.rig.Part(chest, b, 0);
    return chest;
}

// A unit vector in the plane of symmetry; for the deer's pitch of 0.95 it is about (0, 0.81,
// 0.58). The pitch goes into offsets and mesh points, not into a bone's rotation, so the head
// still looks along +z however steep the neck is.
glm::vec3 NeckDir(const Shape& S) { return glm::vec3(0.f, std::sin(S.neckPitch), std::cos(S.neckPitch)); }

GameObject* BuildNeck(const Rig& B, GameObject* chest) {
    const Shape& S = B.S;
    const glm::vec3 neckDir = NeckDir(S);
    GameObject* neck = B.rig.Bone("Neck", chest->transform(), {0.f, S.bodyR * 0.35f, S.bodyLen * 0.24f}, J(Joint::Neck));
    MeshBuilder b, m;
    b.SecondColorBelow(-0.7f);
    // Starts behind the bone and ends 0.3 of headR past the head's joint, so both ends are buried
    // in the chest and the skull.
    b.Tube({0.f, 0.f, -S.neckR * 0.5f}, neckDir * (S.neckLen + S.headR * 0.3f), glm::vec2(S.neckR * 1.1f, S.neckR * 1.2f),
           glm::vec2(S.neckR * 0.8f), 7);
    B.rig.Part(neck, b, 0);
    if (S.mane) {
        // A thin strip that follows the neck, lifted by most of neckR so that it lies along the
        // top. It is a separate mesh because it takes the dark material.
        m.Tube(neckDir * 0.02f + glm::vec3(0.f, S.neckR * 0.9f, -S.neckR * 0.4f),
               neckDir * (S.neckLen + S.headR * 0.2f) + glm::vec3(0.f, S.neckR * 0.75f, 0.f), glm::vec2(0.025f, 0.07f),
               glm::vec2(0.02f, 0.05f), 4);
        B.rig.Part(neck, m, 1);
    }
    return neck;
}

// Antlers, a bull's horns or tusks (at the snout's tip `snoutB`) into `h`.
void AddHorns(MeshBuilder& h, const Shape& S, glm::vec3 snoutB) {
    if (S.horns == Horns::Antlers) {
        for (float sx : {-1.f, 1.f}) {
            // The foot of each antler scales with the head, but the offsets from there on are
            // fixed, so antlers given to a small species are as large as a deer's. Each side rises
            // 0.28 + 0.26 = 0.54 and spreads 0.26; sx mirrors it.
            glm::vec3 a(sx * S.headR * 0.45f, S.headR * 0.8f, S.headLen * 0.05f);
            glm::vec3 m1 = a + glm::vec3(sx * 0.16f, 0.28f, -0.06f), top = m1 + glm::vec3(sx * 0.1f, 0.26f, -0.1f);
            h.Tube(a, m1, glm::vec2(0.025f), glm::vec2(0.02f), 4);
            h.Tube(m1, top, glm::vec2(0.02f), glm::vec2(0.01f), 4);
            // One tine leaves from the fork at m1, the next from 40 percent of the way up the
            // first piece. Both point up and forward.
            h.Tube(m1, m1 + glm::vec3(sx * 0.02f, 0.16f, 0.14f), glm::vec2(0.018f), glm::vec2(0.008f), 4);
            h.Tube(a + (m1 - a) * 0.4f, a + (m1 - a) * 0.4f + glm::vec3(0.f, 0.1f, 0.13f), glm::vec2(0.016f),
                   glm::vec2(0.007f), 4);
        }
    } else if (S.horns == Horns::Bull) {
        for (float sx : {-1.f, 1.f}) {
            glm::vec3 a(sx * S.headR * 0.3f, S.headR * 0.75f, 0.f);
            // The horn first goes out and slightly down, then turns up: the tip is 0.42 out and
            // 0.15 above the base.
            glm::vec3 m1 = a + glm::vec3(sx * 0.3f, -0.05f, -0.02f), tip = m1 + glm::vec3(sx * 0.12f, 0.2f, 0.06f);
            h.Tube(a, m1, glm::vec2(0.075f, 0.06f), glm::vec2(0.05f), 5);
            h.Tube(m1, tip, glm::vec2(0.05f), glm::vec2(0.008f), 5);
        }
    } else if (S.horns == Horns::Tusks) {
        // Each tusk starts low at the side of the snout, 0.8 of snoutR from the middle, and ends
        // higher and further out at 1.3, so it stays visible beside the snout.
        for (float sx : {-1.f, 1.f})
            h.Cone(snoutB + glm::vec3(sx * S.snoutR * 0.8f, -S.snoutR * 0.3f, -S.snoutR * 0.6f),
                   snoutB + glm::vec3(sx * S.snoutR * 1.3f, S.snoutR * 0.9f, -S.snoutR * 0.3f), 0.022f, 4);
    }
}

GameObject* BuildHead(const Rig& B, GameObject* neck) {
    const Shape& S = B.S;
    // The joint is at the end of the neck, so a longer neck from BodyParts carries the head, jaw,
    // ears and horns along.
    GameObject* head = B.rig.Bone("Head", neck->transform(), NeckDir(S) * S.neckLen, J(Joint::Head));
    MeshBuilder b, d;
    b.Ellipsoid({0.f, 0.f, S.headLen * 0.15f}, {S.headR * 0.95f, S.headR, S.headLen * 0.42f}, 7, 5);
    b.SetColor(glm::vec3(1.f), 1.f);
    glm::vec3 snoutA(0.f, -S.headR * 0.25f, S.headLen * 0.3f);
    // The tip of the snout, slightly lower than its root. The nose and the tusks are placed from
    // this point, so they follow a change of snoutLen.
    glm::vec3 snoutB(0.f, -S.headR * 0.38f, S.headLen * 0.3f + S.snoutLen);
    b.Tube(snoutA, snoutB, glm::vec2(S.snoutR * 1.15f, S.snoutR), glm::vec2(S.snoutR * 0.85f, S.snoutR * 0.75f), 6);
    B.rig.Part(head, b, 0);
    // Nose, eyes and tear lines are gathered in d because they all take the dark material.
    d.Ellipsoid(snoutB + glm::vec3(0.f, S.snoutR * 0.35f, 0.f), glm::vec3(S.snoutR * 0.55f, S.snoutR * 0.4f, S.snoutR * 0.3f), 5, 3);
    for (float sx : {-1.f, 1.f})
        d.Ellipsoid({sx * S.headR * 0.62f, S.headR * 0.28f, S.headLen * 0.36f}, glm::vec3(S.headR * 0.16f), 5, 3);
    if (B.cat())
        for (float sx : {-1.f, 1.f})  // tear lines
            d.Tube({sx * S.headR * 0.5f, S.headR * 0.15f, S.headLen * 0.42f},
                   {sx * S.snoutR * 0.9f, -S.headR * 0.3f, S.headLen * 0.3f + S.snoutLen * 0.8f}, glm::vec2(0.012f),
                   glm::vec2(0.01f), 4, false, false);
    B.rig.Part(head, d, 1);
    MeshBuilder h;
    // Must use the same snoutB as the snout above, or tusks would float free of it.
    AddHorns(h, S, snoutB);
    B.rig.Part(head, h, 2);
    return head;
}

void BuildJaw(const Rig& B, GameObject* head) {
    const Shape& S = B.S;
    // A bone of its own lets the mouth open while the upper snout stays with the head.
    GameObject* jaw = B.rig.Bone("Jaw", head->transform(), {0.f, -S.headR * 0.5f, S.headLen * 0.25f}, J(Joint::Jaw));
    MeshBuilder b;
    b.SetColor(glm::vec3(1.f), 1.f);
    // Ends a little short of the snout: for the deer at 0.256 ahead of the head's joint, against
    // 0.282 for the tip above it.
    b.Tube({0.f, 0.f, 0.f}, {0.f, -S.snoutR * 0.2f, S.snoutLen * 0.95f}, glm::vec2(S.snoutR * 0.8f, S.snoutR * 0.5f),
           glm::vec2(S.snoutR * 0.55f, S.snoutR * 0.35f), 5);
    B.rig.Part(jaw, b, 0);
}

void BuildEars(const Rig& B, GameObject* head) {
    const Shape& S = B.S;
    for (float sx : {-1.f, 1.f}) {
        GameObject* ear = B.rig.Bone(sx < 0 ? "EarL" : "EarR", head->transform(),
                                     {sx * S.headR * 0.6f, S.headR * 0.72f, S.headLen * 0.02f},
                                     J(sx < 0 ? Joint::EarL : Joint::EarR));
        // Leans the ear back by 0.2 radians and outwards by 0.35, about 11 and 20 degrees; the
        // sign of sx mirrors the outward lean. It is set before Finish, so it belongs to the
        // captured rest pose.
        ear->transform()->localRotation = glm::quat(glm::vec3(-0.2f, 0.f, -sx * 0.35f));
        MeshBuilder b, in;
        if (S.roundEars) {
            // Centred at half the ear's length with a half height of 0.6, so the lower tenth sinks
            // into the skull.
            b.Ellipsoid({0.f, S.earLen * 0.5f, 0.f}, {S.earW, S.earLen * 0.6f, S.earW * 0.35f}, 5, 3);
        } else {
            b.Tube({0.f, 0.f, 0.f}, {0.f, S.earLen, 0.f}, glm::vec2(S.earW * 0.7f, S.earW * 0.3f), glm::vec2(0.005f), 5);
        }
        B.rig.Part(ear, b, 0);
        in.SetColor(glm::vec3(1.f), 1.f);
        // The inner ear is moved towards +z, the side that faces forward, so that it shows on the
        // front of the ear.
        in.Ellipsoid({0.f, S.earLen * 0.45f, S.earW * 0.2f}, {S.earW * 0.5f, S.earLen * 0.38f, S.earW * 0.12f}, 4, 2);
        B.rig.Part(ear, in, 0);
    }
}

// One leg: the names and joints of its upper and lower bones, its side (-1 left, 1 right) and
// whether it is a front leg.
struct LegDef { const char* name; const char* lower; Joint up, low; float sx; bool front; };

void BuildLeg(const Rig& B, const LegDef& L, GameObject* body, GameObject* chest) {
    const Shape& S = B.S;
    Transform* hang = L.front ? chest->transform() : body->transform();
    // The offset is from the bone the leg hangs on. Counted from the body, front legs are at 0.2 +
    // 0.06 = 0.26 of bodyLen ahead and hind legs at 0.4 behind.
    glm::vec3 at = L.front ? glm::vec3(L.sx * S.bodyW * 0.62f, -S.bodyR * 0.25f, S.bodyLen * 0.06f)
                           : glm::vec3(L.sx * S.bodyW * 0.62f, -S.bodyR * 0.05f, -S.bodyLen * 0.4f);
    // Ground is at -legLen from the body; the chest sits 0.02 above the body.
    float drop = S.legLen + at.y + (L.front ? 0.02f : 0.f) + (L.front ? S.frontBoost : 0.f);
    // drop is the leg's whole length from its joint, shared equally by the two halves. A deer's
    // front leg hangs 0.0675 below the chest, so drop is 0.8 - 0.0675 + 0.02 = 0.7525 and each
    // half is about 0.376. Writing the lower half as the remainder makes them add up to drop.
    float upper = drop * 0.5f, lower = drop - upper;
    GameObject* up = B.rig.Bone(L.name, hang, at, J(L.up));
    MeshBuilder b;
    float thigh = L.front ? 1.3f : 2.1f;  // hind thighs are the haunches seen from behind
    b.Ellipsoid({0.f, -upper * 0.25f, L.front ? 0.f : -S.legR * 0.3f}, {S.legR * thigh, upper * 0.6f, S.legR * thigh * 1.3f},
                5, 3);
    b.Tube({0.f, 0.f, 0.f}, {0.f, -upper, 0.f}, glm::vec2(S.legR * 1.1f), glm::vec2(S.legR * 0.85f), 5, false, false);
    B.rig.Part(up, b, 0);
    // The knee is at the end of the upper half, so bending this bone swings the lower leg and foot
    // together.
    GameObject* low = B.rig.Bone(L.lower, up->transform(), {0.f, -upper, 0.f}, J(L.low));
    MeshBuilder lb, hb;
    float foot = S.hooves ? S.legR * 1.2f : S.legR * 0.9f;
    // The shin stops `foot` above the ground, and the paw or hoof fills what is left.
    lb.Tube({0.f, 0.f, 0.f}, {0.f, -lower + foot, 0.f}, glm::vec2(S.legR * 0.85f), glm::vec2(S.legR * 0.62f), 5, false, false);
    if (!S.hooves) lb.Ellipsoid({0.f, -lower + foot * 0.55f, S.legR * 0.35f}, {S.legR * 0.95f, foot * 0.6f, S.legR * 1.25f}, 5, 3);
    B.rig.Part(low, lb, 0);
    if (S.hooves) {
        // The hoof ends exactly at -lower, widening downwards and leaning a little forward. It is
        // in its own mesh for the dark material.
        hb.Tube({0.f, -lower + foot, 0.f}, {0.f, -lower, S.legR * 0.15f}, glm::vec2(S.legR * 0.65f), glm::vec2(S.legR * 0.8f), 5);
        B.rig.Part(low, hb, 1);
    }
}

// Legs: front ones hang from the chest, hind ones from the body.
void BuildLegs(const Rig& B, GameObject* body, GameObject* chest) {
    static const LegDef legs[4] = {{"LegFL", "LowerFL", Joint::LegFL, Joint::LowerFL, -1.f, true},
                                   {"LegFR", "LowerFR", Joint::LegFR, Joint::LowerFR, 1.f, true},
                                   {"LegBL", "LowerBL", Joint::LegBL, Joint::LowerBL, -1.f, false},
                                   {"LegBR", "LowerBR", Joint::LegBR, Joint::LowerBR, 1.f, false}};
    for (const LegDef& L : legs) BuildLeg(B, L, body, chest);
}

void BuildTail(const Rig& B, GameObject* body) {
    const Shape& S = B.S;
    // Normalised so that droop changes only the direction; the tail's length stays tailLen.
    glm::vec3 tailDir = glm::normalize(glm::vec3(0.f, -S.tailDroop, -1.f));
    GameObject* tail = B.rig.Bone("Tail", body->transform(), {0.f, S.bodyR * 0.45f, -S.bodyLen * 0.58f}, J(Joint::Tail));
    // The second bone is halfway along, which lets the end of the tail swing apart from its root.
    GameObject* tip = B.rig.Bone("TailTip", tail->transform(), tailDir * S.tailLen * 0.5f, J(Joint::TailTip));
    MeshBuilder a, b, t;
    // Goes to 0.52 of the length, slightly past the tip's joint at 0.5, to cover the seam when the
    // tail bends.
    a.Tube({0.f, 0.f, 0.f}, tailDir * S.tailLen * 0.52f, glm::vec2(S.tailR * 1.2f), glm::vec2(S.tailR), 5);
    B.rig.Part(tail, a, 0);
    // The outer half hangs more steeply than the first, which gives the tail a curve even at rest.
    glm::vec3 dir2 = glm::normalize(tailDir + glm::vec3(0.f, -0.35f, 0.f));
    b.Tube({0.f, 0.f, 0.f}, dir2 * S.tailLen * 0.5f, glm::vec2(S.tailR), glm::vec2(S.tailR * 0.7f), 5);
    if (B.cat()) {
        b.SetColor(glm::vec3(1.f), 1.f);
        b.Ellipsoid(dir2 * S.tailLen * 0.5f, glm::vec3(S.tailR * 1.1f), 4, 3);
    }
    B.rig.Part(tip, b, 0);
    if (S.tuft) {
        // Sits at the very end of the outer half and so moves with the tip bone.
        t.Blob(dir2 * S.tailLen * 0.5f, {S.tailR * 1.8f, S.tailR * 1.8f, S.tailR * 3.f}, 0, 0.2f, 7u);
        B.rig.Part(tip, t, 1);
    }
}

void Finish(const Shape& S, GameObject* root) {
    auto* wader = root->AddComponent<Wader>();
    // These sizes come from the merged shape, so changed legs or neck count here too.
    wader->bodyLength = S.bodyLen + S.neckLen * 0.5f;
    wader->bodyWidth = S.bodyW * 2.f;
    wader->legLength = S.legLen;
    auto* pose = root->GetComponent<PoseController>();
    pose->legLength = S.legLen;
    pose->stride = S.stride;
    // Has to be the last call: bones added or turned after it would not be in the captured rest
    // pose.
    pose->CaptureRest();
}

}  // namespace

GameObject* AnimalBuilder::Build(Scene& scene, Species species, int skin, Transform* parent) {
    return Build(scene, species, skin, parent, BodyParts{});
}

GameObject* AnimalBuilder::Build(Scene& scene, Species species, int skin, Transform* parent, const BodyParts& parts) {
    // Replaced before anything reads the species, so that shape, coat and name all come from the
    // same one.
    if (int(species) < 0 || species >= Species::Count) {
        Log::Warning("content", "unknown species " + std::to_string(int(species)) + "; building a deer");
        species = Species::Deer;
    }
    const Shape shape = WithParts(species, parts);
    GameObject* root = MakeRoot(scene, shape, species, skin, parent);
    // Needs the renderer and the pose controller that MakeRoot has just added to the root.
    RigBuilder rig(scene, *root->GetComponent<SkinnedMeshRenderer>(), *root->GetComponent<PoseController>(), kJointCount);
    const Rig B{shape, species, rig};
    GameObject* body = BuildBody(B, root->transform());
    GameObject* chest = BuildChest(B, body);
    // The neck is built first and only serves as the head's parent; the later steps need the head,
    // body and chest.
    GameObject* head = BuildHead(B, BuildNeck(B, chest));
    BuildJaw(B, head);
    BuildEars(B, head);
    BuildLegs(B, body, chest);
    BuildTail(B, body);
    Finish(B.S, root);
    return root;
}

}  // namespace prowl
