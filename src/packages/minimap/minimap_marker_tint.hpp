#pragma once
// MinimapMarkerTint: on a tracked object's marker child, the colour of its dot on the
// mini-map instead of the map's markerColor (predators show apart from prey).
#include "engine/color.hpp"
#include "engine/component.hpp"

namespace prowl {

class MinimapMarkerTint : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
};

}  // namespace prowl
