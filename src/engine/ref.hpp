#pragma once
// Ref<T>: the weak handle every component keeps to an object or component.
// It reads empty once its target is destroyed; dereferencing an empty Ref throws
// MissingReference, which the frame dispatcher logs. While Instantiate copies a
// template, every copied Ref is tracked and afterwards remapped onto the copies.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/object.hpp"

namespace prowl {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

std::string TypeName(const std::type_info& t);

namespace detail {
using RemapMap = std::unordered_map<const Object*, Object*>;
using RemapFn = void (*)(void* ref, const RemapMap& map);
// Active only while Instantiate copies components.
struct RemapScope {
    std::vector<std::pair<void*, RemapFn>> tracked;
    static RemapScope*& Current();
};
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    // Copying needs no complete T (a Ref to a forward-declared class may be copied
    // anywhere); the remap function comes from where the target was assigned.
    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_), remap_(o.remap_) { Track(); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref& operator=(const Ref& o) = default;
    Ref& operator=(T* p) { Reset(p); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    // The target, or nullptr once it is destroyed.
    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U> friend class Ref;
    void Reset(T* p) {
        ptr_ = p;
        if (p) {
            token_ = static_cast<const Object*>(p)->LifeToken();
            remap_ = &Ref::Remap;
        } else {
            token_.reset();
        }
    }
    T* Checked() const {
        T* p = get();
        if (!p) throw MissingReference("missing reference to " + TypeName(typeid(T)));
        return p;
    }
    void Track() {
        if (ptr_ && remap_ && detail::RemapScope::Current())
            detail::RemapScope::Current()->tracked.emplace_back(this, remap_);
    }
    static void Remap(void* self, const detail::RemapMap& map) {
        auto* r = static_cast<Ref*>(self);
        if (!r->ptr_) return;
        auto it = map.find(static_cast<const Object*>(r->ptr_));
        if (it == map.end()) return;
        r->Reset(dynamic_cast<T*>(it->second));
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
    detail::RemapFn remap_ = nullptr;
};

}  // namespace prowl
