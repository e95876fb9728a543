#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace engine {

// A value or the reason there is none; readers and decoders return this instead of throwing, so a
// damaged input is an ordinary outcome the caller logs and carries on from. Shaped like C++23
// std::expected.
template <typename T, typename E>
class Expected {
  public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & {
        assert(has_value());
        return std::get<0>(state_);
    }
    const T& value() const& {
        assert(has_value());
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(has_value());
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only meaningful without a value.
    const E& error() const {
        assert(!has_value());
        return std::get<1>(state_);
    }

  private:
    std::variant<T, E> state_;
};

}  // namespace engine
