#pragma once
// DrawRegistry<T>: every live instance of a drawable component type, so the renderer
// walks a short list instead of every object. Instances join when constructed (copies
// included) and leave when destroyed; the renderer still checks that each one is
// enabled and active.
#include <algorithm>
#include <vector>

namespace prowl {

template <class T>
class DrawRegistry {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    DrawRegistry() { List().push_back(static_cast<T*>(this)); }
    DrawRegistry(const DrawRegistry&) : DrawRegistry() {}
    DrawRegistry& operator=(const DrawRegistry&) { return *this; }
    ~DrawRegistry() {
        auto& l = List();
        auto it = std::find(l.begin(), l.end(), static_cast<T*>(this));
        if (it != l.end()) {
            *it = l.back();
            l.pop_back();
        }
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

// Whether a drawable component should be drawn this frame: live (enabled and active).
class Component;
bool IsDrawable(const Component* c);

}  // namespace prowl
