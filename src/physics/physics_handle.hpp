#pragma once
// The slot through which a Collider or Rigidbody finds its record in a PhysicsWorld.
// Copies (Instantiate) start unregistered, so a copy never shares its original's record.

namespace prowl::detail {

struct PhysicsHandle {
    void* record = nullptr;
    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
};

}  // namespace prowl::detail
