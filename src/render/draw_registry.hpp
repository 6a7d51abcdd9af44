#pragma once
// DrawRegistry<T>: every live instance of a drawable component type, so the renderer
// walks a short list instead of every object. Instances join when constructed (copies
// included) and leave when destroyed; the renderer still checks that each one is
// enabled and active (IsDrawable).
#include <algorithm>
#include <cstddef>
#include <vector>

namespace prowl {

template <class T>
class DrawRegistry {
public:
    // A view of the live instances; invalidated when an instance is made or destroyed.
    class Range {
    public:
        class Iterator {
        public:
            explicit Iterator(typename std::vector<DrawRegistry*>::const_iterator it) : it_(it) {}
            T* operator*() const { return static_cast<T*>(*it_); }
            Iterator& operator++() { ++it_; return *this; }
            bool operator!=(const Iterator& o) const { return it_ != o.it_; }
        private:
            typename std::vector<DrawRegistry*>::const_iterator it_;
        };
        Iterator begin() const { return Iterator(List().begin()); }
        Iterator end() const { return Iterator(List().end()); }
        size_t size() const { return List().size(); }
        bool Contains(const T* t) const {
            return std::find(List().begin(), List().end(), static_cast<const DrawRegistry*>(t)) != List().end();
        }
    };
    static Range All() { return Range(); }

protected:
    DrawRegistry() { List().push_back(this); }
    DrawRegistry(const DrawRegistry&) : DrawRegistry() {}
    DrawRegistry& operator=(const DrawRegistry&) { return *this; }
    ~DrawRegistry() {
        auto& l = List();
        auto it = std::find(l.begin(), l.end(), this);
        if (it != l.end()) {
            *it = l.back();
            l.pop_back();
        }
    }

private:
    // Never destroyed: components may outlive static destruction order at exit.
    static std::vector<DrawRegistry*>& List() {
        static auto* list = new std::vector<DrawRegistry*>();
        return *list;
    }
};

// Whether a drawable component should be drawn this frame: live (enabled and active).
class Component;
bool IsDrawable(const Component* c);

}  // namespace prowl
