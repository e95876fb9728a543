#include "platform/tween/TransformTweens.h"

#include "platform/tween/Punch.h"

namespace engine::Tweens {
namespace {

using engine::detail::StartTween;
using engine::detail::TweenCore;

template <class T, class Getter, class Setter>
Tween Value(Transform& transform, Getter getter, Setter setter, T end, float seconds) {
    using Core = engine::detail::ValueTween<T, Getter, Setter>;
    return StartTween(std::make_unique<Core>(std::move(getter), std::move(setter), end), seconds, &transform,
                      transform.LivenessToken());
}

enum class Axis { X, Y, Z };

float& Component(Vec3& v, Axis axis) {
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}

// Moves one axis only, so a tween of another axis of the same transform can run alongside.
Tween AxisMove(Transform& transform, Axis axis, bool local, float to, float seconds) {
    Transform* t = &transform;
    auto get = [t, axis, local] {
        Vec3 p = local ? t->localPosition() : t->position();
        return Component(p, axis);
    };
    auto set = [t, axis, local](float value) {
        Vec3 p = local ? t->localPosition() : t->position();
        Component(p, axis) = value;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    return Value(transform, get, set, to, seconds);
}

class RotateCore final : public TweenCore {
  public:
    RotateCore(Transform& transform, Vec3 euler, bool local, RotateMode mode)
        : transform_(transform), endEuler_(euler), local_(local), mode_(mode) {}

    void Startup() override {
        startRotation_ = local_ ? transform_.localRotation() : transform_.rotation();
        startEuler_ = startRotation_.EulerAngles();
        if (relative) endEuler_ = startEuler_ + endEuler_;
        endRotation_ = Quaternion::Euler(endEuler_);
    }
    void Evaluate(int loop, double pos) override {
        const float w = Eased(loop, pos);
        Quaternion q;
        if (w <= 0.0f)
            q = startRotation_;
        else if (w >= 1.0f)
            q = endRotation_;
        else if (mode_ == RotateMode::Fast)
            q = Quaternion::Slerp(startRotation_, endRotation_, w);
        else
            q = Quaternion::Euler(engine::detail::Lerp(startEuler_, endEuler_, w));
        if (local_)
            transform_.SetLocalRotation(q);
        else
            transform_.SetRotation(q);
    }

  private:
    Transform& transform_;
    Vec3 endEuler_;
    Vec3 startEuler_{};
    Quaternion startRotation_{};
    Quaternion endRotation_{};
    bool local_;
    RotateMode mode_;
};

enum class PunchKind { Position, Rotation, Scale };

class PunchCore final : public TweenCore {
  public:
    PunchCore(Transform& transform, PunchKind kind, Vec3 punch, int vibrato, float elasticity)
        : transform_(transform), kind_(kind), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

    void Startup() override {
        switch (kind_) {
            case PunchKind::Position:
                start_ = transform_.localPosition();
                break;
            case PunchKind::Rotation:
                startRotation_ = transform_.localRotation();
                start_ = startRotation_.EulerAngles();
                break;
            case PunchKind::Scale:
                start_ = transform_.localScale();
                break;
        }
    }
    void Evaluate(int loop, double pos) override {
        const float t = Progress(loop, pos);
        const bool home = t <= 0.0f || t >= 1.0f;
        const Vec3 value = home ? start_ : start_ + PunchOffset(punch_, t, vibrato_, elasticity_, ease());
        switch (kind_) {
            case PunchKind::Position:
                transform_.SetLocalPosition(value);
                break;
            case PunchKind::Rotation:
                // Home is the rotation it started from, not a round trip through Euler angles.
                if (home)
                    transform_.SetLocalRotation(startRotation_);
                else
                    transform_.SetLocalEulerAngles(value);
                break;
            case PunchKind::Scale:
                transform_.SetLocalScale(value);
                break;
        }
    }

  private:
    Transform& transform_;
    PunchKind kind_;
    Vec3 punch_;
    Vec3 start_{};
    Quaternion startRotation_{};
    int vibrato_;
    float elasticity_;
};

Tween Punch(Transform& transform, PunchKind kind, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return StartTween(std::make_unique<PunchCore>(transform, kind, punch, vibrato, elasticity), seconds,
                      &transform, transform.LivenessToken());
}

Tween Rotation(Transform& transform, Vec3 euler, float seconds, bool local, RotateMode mode) {
    return StartTween(std::make_unique<RotateCore>(transform, euler, local, mode), seconds, &transform,
                      transform.LivenessToken());
}

}  // namespace

Tween Move(Transform& transform, Vec3 to, float seconds) {
    Transform* t = &transform;
    return Value(
        transform, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, seconds);
}
Tween MoveX(Transform& transform, float to, float seconds) {
    return AxisMove(transform, Axis::X, false, to, seconds);
}
Tween MoveY(Transform& transform, float to, float seconds) {
    return AxisMove(transform, Axis::Y, false, to, seconds);
}
Tween MoveZ(Transform& transform, float to, float seconds) {
    return AxisMove(transform, Axis::Z, false, to, seconds);
}

Tween LocalMove(Transform& transform, Vec3 to, float seconds) {
    Transform* t = &transform;
    return Value(
        transform, [t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, to, seconds);
}
Tween LocalMoveX(Transform& transform, float to, float seconds) {
    return AxisMove(transform, Axis::X, true, to, seconds);
}
Tween LocalMoveY(Transform& transform, float to, float seconds) {
    return AxisMove(transform, Axis::Y, true, to, seconds);
}
Tween LocalMoveZ(Transform& transform, float to, float seconds) {
    return AxisMove(transform, Axis::Z, true, to, seconds);
}

Tween Rotate(Transform& transform, Vec3 toEuler, float seconds, RotateMode mode) {
    return Rotation(transform, toEuler, seconds, false, mode);
}
Tween LocalRotate(Transform& transform, Vec3 toEuler, float seconds, RotateMode mode) {
    return Rotation(transform, toEuler, seconds, true, mode);
}

Tween Scale(Transform& transform, Vec3 to, float seconds) {
    Transform* t = &transform;
    return Value(
        transform, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, seconds);
}
Tween Scale(Transform& transform, float uniform, float seconds) {
    return Scale(transform, Vec3{uniform, uniform, uniform}, seconds);
}

Tween PunchPosition(Transform& transform, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(transform, PunchKind::Position, punch, seconds, vibrato, elasticity);
}
Tween PunchRotation(Transform& transform, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(transform, PunchKind::Rotation, punch, seconds, vibrato, elasticity);
}
Tween PunchScale(Transform& transform, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(transform, PunchKind::Scale, punch, seconds, vibrato, elasticity);
}

}  // namespace engine::Tweens
