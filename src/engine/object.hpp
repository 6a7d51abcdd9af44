#pragma once
// Base of everything a Ref can point at: game objects, transforms and components.
// An object owns a life token; Refs hold a weak copy of it, so they read empty the
// moment the object is destroyed.
#include <memory>

namespace prowl {

class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    // A copy is a new object with its own life.
    Object(const Object&) : alive_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<const void> LifeToken() const { return alive_; }
    bool IsAlive() const { return alive_ != nullptr; }

protected:
    friend class Engine;
    // Every Ref to this object reads empty from now on.
    void Kill() { alive_.reset(); }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace prowl
