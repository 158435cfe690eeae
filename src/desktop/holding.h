#pragma once
// Gives a variable a value for as long as the guard lives, and its own
// value back after, however the scope is left.
#include <utility>

namespace zk::desktop {

template <class T>
class Holding {
 public:
    Holding(T& variable, T value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~Holding() { variable_ = std::move(saved_); }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

 private:
    T& variable_;
    T saved_;
};

}  // namespace zk::desktop
