#pragma once
// LevelController: the menu's level list. Its SelectedLevel is the process-wide
// 1-based level being played or about to be loaded; never stored.
#include "engine/component.hpp"

namespace prowl {

class LevelController : public Behaviour {
public:
    static inline int SelectedLevel = 0;
};

}  // namespace prowl
