#pragma once
// Transform: local position, rotation and scale under an optional parent, with the
// world-space views computed from the parent chain. Children keep their order.
//
// Change signal: every write of a local value (assignment, Set*/Translate/Rotate/LookAt)
// and every SetParent bumps version() and lists the transform in every open
// TransformJournal that watches it, so per-frame scans can visit only what was written. A write moves the
// world pose of the children too; readers that care walk down or keep the chains they use.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object.hpp"
#include "engine/tracked_value.hpp"

namespace prowl {

class GameObject;

// A plain vector or quaternion updated by a tracked one: glm's own compound operators take
// any right-hand side as a scalar, so these say what the tracked value is.
#define PROWL_TRACKED_COMPOUND(Type, op)                                                  \
    template <class O>                                                                    \
    Type& operator op(Type& a, const TrackedValue<Type, O>& b) {                          \
        return a op b.value();                                                            \
    }
PROWL_TRACKED_COMPOUND(glm::vec3, +=)
PROWL_TRACKED_COMPOUND(glm::vec3, -=)
PROWL_TRACKED_COMPOUND(glm::vec3, *=)
PROWL_TRACKED_COMPOUND(glm::vec3, /=)
PROWL_TRACKED_COMPOUND(glm::quat, *=)
#undef PROWL_TRACKED_COMPOUND

enum class Space { Self, World };

class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    TrackedValue<glm::vec3, Transform> localPosition{this, glm::vec3(0.f)};
    TrackedValue<glm::quat, Transform> localRotation{this, glm::quat(1.f, 0.f, 0.f, 0.f)};
    TrackedValue<glm::vec3, Transform> localScale{this, glm::vec3(1.f)};

    // Writes so far (local values, parent); never goes back.
    uint64_t version() const { return version_; }
    // Counts a write: called by the tracked values, SetParent, and an object's layer change.
    void ValueWritten(const void* field = nullptr);
    // Journals open at once (see TransformJournal).
    static constexpr int kJournalSlots = 4;

    GameObject* gameObject() const { return owner_; }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    // Euler angles in degrees (x pitch, y yaw, z roll), world space.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

    // Moves by `delta`, in this transform's own axes (Self) or world axes.
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    // Rotates by Euler angles in degrees.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // Turns so that Forward points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target) { LookAt(target.Position()); }

    Transform* parent() const { return parent_; }
    // keepWorld keeps the world pose; otherwise the local values stay as they are.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* root();
    int childCount() const { return int(children_.size()); }
    // Checked: an index out of range logs an error and returns nullptr.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b".
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class TransformJournal;
    // Where this transform stands in each open journal (see transform_journal.hpp).
    struct JournalMark {
        uint64_t epoch = 0;
        uint64_t watch = 0;  // the journal's watch epoch when it last watched this
        void* user = nullptr;  // the journal reader's note on it
        uint32_t index = 0;
    };
    GameObject* owner_;
    uint64_t version_ = 0;
    JournalMark marks_[kJournalSlots];
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace prowl
