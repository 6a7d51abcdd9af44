#pragma once
// Small helpers for the packages' screen overlays (the mini-map, the target arrow).
namespace prowl {

class GameObject;

// Gives `g` a canvas of its own, stretched over the window, unless it already sits in one.
void EnsureOverlayCanvas(GameObject* g, int sortingOrder);
// Switches `g` on or off, touching it only when that changes something.
void SetShown(GameObject* g, bool on);

}  // namespace prowl
