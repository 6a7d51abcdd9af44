#pragma once
// KillProgress: feeds each new kill of the level to the level handler's completion
// slider (one step per kill, the slider running to the target), and in free roaming,
// where there is no target, shows the plain kill count.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class LevelHandler_;

class KillProgress : public Behaviour {
public:
    Ref<LevelHandler_> levelHandler;
    Ref<Text> freeModeLabel;  // "Kills: n" when set

    void Update() override;

private:
    int shown_ = 0;
};

}  // namespace prowl
