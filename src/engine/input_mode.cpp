/*
 * Holds one process-wide mode that each Note overwrites; it starts as Keys.
 */
#include "engine/input_mode.hpp"

namespace prowl {
namespace {
PlayMode gMode = PlayMode::Keys;
}  // namespace

PlayMode InputMode::current() { return gMode; }
void InputMode::Note(PlayMode mode) { gMode = mode; }
void InputMode::Reset() { gMode = PlayMode::Keys; }

}  // namespace prowl
