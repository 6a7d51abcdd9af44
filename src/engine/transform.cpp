/*
 * Stores only local poses and works out world values by walking the parent links on each call, so
 * a write to a parent shows at once in its descendants and the cost grows with depth. World
 * setters convert to local space and assign the tracked fields, whose writes arrive in
 * ValueWritten. SetParent changes the parent link and the child lists together, because upward
 * walks use one and searches the other.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/transform_journal.hpp"

namespace prowl {

Transform::~Transform() { TransformJournal::Forget(this); }

void Transform::ValueWritten(const void*) {
    ++version_;
    TransformJournal::Written(this);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition.value();
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
    return q;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under a rotated,
// unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
    return s;
}

// Point maps go link by link (scale, rotate, move) rather than through 4x4 matrices: the
// same map at a fraction of the cost, and physics, the animals and the camera ask often.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    glm::vec3 v = p;
    // With scale 2, no rotation and position (1,0,0), the point (3,0,0) becomes (7,0,0), which is
    // then the input for the parent.
    for (const Transform* t = this; t; t = t->parent_) v = t->localPosition + t->localRotation * (t->localScale * v);
    return v;
}

// Undoes the links from the root down, each in reverse order: (7,0,0) minus (1,0,0), divided by 2,
// gives (3,0,0) again. The conjugate is the inverse only for unit rotations, and scales must be
// nonzero.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    const Transform* chain[32];
    int n = 0;
    for (const Transform* t = this; t && n < 32; t = t->parent_) chain[n++] = t;
    // Deeper than the buffer: the general inverse.
    if (n == 32) return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1.f));
    glm::vec3 v = p;
    while (n > 0) {
        const Transform* t = chain[--n];
        v = (glm::conjugate(t->localRotation) * (v - t->localPosition)) / t->localScale;
    }
    return v;
}

void Transform::Translate(const glm::vec3& d, Space space) {
    // A Self offset is rotated but not scaled, so its length stays in world units.
    SetPosition(Position() + (space == Space::Self ? Rotation() * d : d));
}

void Transform::Rotate(const glm::vec3& e, Space space) {
    glm::quat r(glm::radians(e));
    // Multiplying on the right turns about the transform's own axes; on the left, about world
    // axes.
    if (space == Space::Self) localRotation = glm::normalize(localRotation * r);
    else SetRotation(r * Rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) localRotation = glm::normalize(localRotation * r);
    else SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking along the up vector leaves no sideways direction to build from, as with a target
    // straight overhead and the default up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH makes +z face the direction, our forward axis.
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("engine", "SetParent would make a cycle; ignored");
        return;
    }
    // Read before relinking, since these calls walk the current parent chain.
    glm::vec3 wp = Position();
    glm::quat wr = Rotation();
    glm::vec3 ws = LossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The parent link is not a tracked value, so its change is counted by hand, even when the
    // local values stay.
    ValueWritten();
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.f);
        // World scale 6 under a parent scale of 3 gives local 2. An axis where the parent's scale
        // is zero keeps the world value, avoiding a division by zero.
        localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    owner_->OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) {
        Log::Error("engine", "GetChild(" + std::to_string(index) + ") out of range on '" + owner_->name + "'");
        return nullptr;
    }
    return children_[size_t(index)];
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name == head) {
            if (slash == std::string_view::npos) return c;
            // For "arm/hand", an "arm" without a "hand" does not end the search; later siblings of
            // the same name are tried too.
            if (Transform* r = c->Find(name.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // The index applies to the list without this transform: in A, B, C, moving A to 2 gives B, C,
    // A. Clamping also lets SetAsLastSibling pass a huge index.
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace prowl
