#pragma once
// The UI widgets in one include: layout (RectTransform, Canvas), graphics (Text,
// Image), controls (Button, Slider, InputField, PointerHandler) and the event
// system that delivers pointers and keys to them.
#include "ui/button.hpp"
#include "ui/canvas.hpp"
#include "ui/event_system.hpp"
#include "ui/image.hpp"
#include "ui/input_field.hpp"
#include "ui/pointer_handler.hpp"
#include "ui/rect_transform.hpp"
#include "ui/slider.hpp"
#include "ui/text.hpp"
