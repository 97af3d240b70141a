/*
 * Packs arguments into a small variant and unpacks them into the type a call needs. toValue()
 * reduces a C++ value to one of the held kinds; valueTo() picks a branch at compile time from the
 * target type, then tests which kind is held. When no conversion fits, as for an empty value or
 * text wanted as a number, it returns false and leaves out untouched.
 */
#pragma once
// A small dynamic value: constant arguments of scene-bound events, arguments
// of routines and delayed calls started by name.
#include <string>
#include <type_traits>
#include <variant>

namespace vb {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

// Converts a value to a parameter type; numbers convert between int and float.
template <class T>
bool valueTo(const Value& v, T& out) {
  using U = std::remove_cvref_t<T>;
  // Tested before the integral branch, because is_integral_v is true for bool too.
  if constexpr (std::is_same_v<U, bool>) {
    if (auto p = std::get_if<bool>(&v)) {
      out = *p;
      return true;
    }
    if (auto p = std::get_if<int>(&v)) {
      out = *p != 0;
      return true;
    }
    return false;
  } else if constexpr (std::is_enum_v<U>) {
    if (auto p = std::get_if<int>(&v)) {
      out = static_cast<U>(*p);
      return true;
    }
    return false;
  } else if constexpr (std::is_integral_v<U>) {
    if (auto p = std::get_if<int>(&v)) {
      out = static_cast<U>(*p);
      return true;
    }
    if (auto p = std::get_if<float>(&v)) {
      // The fraction is dropped: for an int, 2.9 becomes 2 and -2.9 becomes -2.
      out = static_cast<U>(*p);
      return true;
    }
    if (auto p = std::get_if<bool>(&v)) {
      out = *p ? 1 : 0;
      return true;
    }
    return false;
  } else if constexpr (std::is_floating_point_v<U>) {
    if (auto p = std::get_if<float>(&v)) {
      out = static_cast<U>(*p);
      return true;
    }
    if (auto p = std::get_if<int>(&v)) {
      out = static_cast<U>(*p);
      return true;
    }
    return false;
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto p = std::get_if<std::string>(&v)) {
      out = *p;
      return true;
    }
    return false;
  } else {
    // The condition depends on U, so it fails only when this branch is instantiated.
    static_assert(sizeof(U) == 0, "unsupported argument type");
  }
}

template <class T>
Value toValue(const T& v) {
  using U = std::remove_cvref_t<T>;
  // Enums and wider integers shrink to int, doubles to float; whatever is left must convert to
  // std::string.
  if constexpr (std::is_same_v<U, bool>)
    return Value{v};
  else if constexpr (std::is_enum_v<U>)
    return Value{static_cast<int>(v)};
  else if constexpr (std::is_integral_v<U>)
    return Value{static_cast<int>(v)};
  else if constexpr (std::is_floating_point_v<U>)
    return Value{static_cast<float>(v)};
  else
    return Value{std::string(v)};
}

}  // namespace vb
