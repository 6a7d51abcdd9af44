#include "engine/input_mode.hpp"

namespace prowl {
namespace {
InputKind gKind = InputKind::Keys;
}  // namespace

InputKind InputMode::current() { return gKind; }
void InputMode::Note(InputKind kind) { gKind = kind; }
void InputMode::Reset() { gKind = InputKind::Keys; }

}  // namespace prowl
