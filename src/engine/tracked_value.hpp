#pragma once
// TrackedValue: a value field that tells its owner about every write, so a change can be
// seen without comparing the value. It reads as the value it holds (a glm vector or
// quaternion, a string, or a number), so reading code needs no change. Writes go through
// the whole value (`=`, `+=`, `-=`, `*=`, `/=`); element writes (`v.x = 1`) are not seen.
// A copy is a plain value that belongs to no owner.
//
// The owner type provides `void ValueWritten(const void* field)`, told which field it was.
#include <type_traits>

namespace prowl {

template <class T, class Owner, bool IsClass = std::is_class_v<T>>
class TrackedValue;

// Class values (vectors, quaternions, strings): the field is the value itself, so members
// (`.x`, `.size()`) and functions taking the value keep working.
template <class T, class Owner>
class TrackedValue<T, Owner, true> : public T {
public:
    TrackedValue(Owner* owner, const T& v) : T(v), owner_(owner) {}
    TrackedValue(const TrackedValue& o) : T(o), owner_(nullptr) {}
    TrackedValue& operator=(const TrackedValue& o) { return Set(o); }
    TrackedValue& operator=(const T& v) { return Set(v); }
    template <class U>
    TrackedValue& operator=(const U& v) requires std::is_assignable_v<T&, const U&> {
        T t(*this);
        t = v;
        return Set(t);
    }
    template <class U>
    TrackedValue& operator+=(const U& v) { return Set(T(value() + v)); }
    template <class U>
    TrackedValue& operator-=(const U& v) { return Set(T(value() - v)); }
    template <class U>
    TrackedValue& operator*=(const U& v) { return Set(T(value() * v)); }
    template <class U>
    TrackedValue& operator/=(const U& v) { return Set(T(value() / v)); }
    TrackedValue& operator++() = delete;
    TrackedValue& operator--() = delete;

    const T& value() const { return *this; }

private:
    TrackedValue& Set(const T& v) {
        static_cast<T&>(*this) = v;
        if (owner_) owner_->ValueWritten(static_cast<const void*>(this));
        return *this;
    }
    Owner* owner_;
};

// Numbers and flags.
template <class T, class Owner>
class TrackedValue<T, Owner, false> {
public:
    TrackedValue(Owner* owner, T v) : value_(v), owner_(owner) {}
    TrackedValue(const TrackedValue& o) : value_(o.value_), owner_(nullptr) {}
    TrackedValue& operator=(const TrackedValue& o) { return Set(o.value_); }
    TrackedValue& operator=(T v) { return Set(v); }
    TrackedValue& operator+=(T v) { return Set(T(value_ + v)); }
    TrackedValue& operator-=(T v) { return Set(T(value_ - v)); }
    TrackedValue& operator*=(T v) { return Set(T(value_ * v)); }
    TrackedValue& operator/=(T v) { return Set(T(value_ / v)); }

    operator T() const { return value_; }
    T value() const { return value_; }

private:
    TrackedValue& Set(T v) {
        value_ = v;
        if (owner_) owner_->ValueWritten(static_cast<const void*>(this));
        return *this;
    }
    T value_;
    Owner* owner_;
};

}  // namespace prowl
