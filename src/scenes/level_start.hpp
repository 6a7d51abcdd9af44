#pragma once
// LevelStart: the level scene's own start-up beside the menu's: the level's title and
// hint on the objective panel, the fire buttons that the progress opens, the level-1
// quest line, and the quality buttons showing the quality in use.
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class LevelHandler_;
class Pause;

class LevelStart : public Behaviour {
public:
    Ref<Pause> pause;
    Ref<LevelHandler_> levelHandler;
    Ref<Text> title;
    Ref<Text> hint;
    std::string titleText;
    std::string hintText;

    void Start() override;
};

}  // namespace prowl
