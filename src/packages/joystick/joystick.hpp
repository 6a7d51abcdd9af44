#pragma once
// Joystick: the on-screen stick of the control overlay. A draggable handle whose
// displacement from its resting place drives the named input axes. While no finger
// is on it, the other providers of the same axes (keyboard, game controller) move the
// handle instead, so every reader of the displacement sees one stick, whoever drives it.
#include <string>

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

class Joystick : public Behaviour {
public:
    enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    int MovementRange = 100;  // pixels the handle may travel from its start point, per axis
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    glm::vec3 m_StartPos{0.f};  // resting place of the handle in canvas units, taken on start

    // Handle displacement from the start point in pixels (x sideways, y forward); 0 when released.
    static inline glm::vec3 pos_{0.f};
    // True while the stick is held (a finger on it, or the keyboard or a pad deflecting it).
    static inline bool isMoving_Walk = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Pointer operations of the handle, which its PointerHandler delivers. Positions are
    // canvas units (origin bottom left, y up); pixels here are canvas units.
    void OnPointerDown(glm::vec2 position);
    void OnDrag(glm::vec2 position);
    void OnPointerUp(glm::vec2 position);

    // With no finger on the stick, takes the displacement from the axes' other providers
    // (full deflection = MovementRange). Called every frame, and by readers that need
    // this step's keyboard state before the frame's update has run.
    void FollowAxes();
    bool held() const { return fingerDown_; }

private:
    static constexpr const char* kSource = "joystick";
    bool UseX() const { return axesToUse != AxisOption::OnlyVertical; }
    bool UseY() const { return axesToUse != AxisOption::OnlyHorizontal; }
    int Range() const;
    glm::vec2 Placement() const;
    glm::vec2 CanvasPosition() const;
    void PlaceHandle(glm::vec2 displacement);
    void Release();

    glm::vec2 restPlacement_{0.f};  // anchored (or local) position at rest
    bool fingerDown_ = false;
    mutable bool warnedRange_ = false;
};

}  // namespace prowl
