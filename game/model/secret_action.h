#pragma once
// A hidden seven-key code of the parental gate's keypad and what it runs.
#include <array>
#include <functional>

namespace vb::Model {

struct SecretAction {
  // Keys in a code.
  static constexpr int SECRET_CODE_LENGTH = 7;
  // The code: each entry a key number plus 1.
  std::array<int, SECRET_CODE_LENGTH> secretCode{};
  // Run when the whole code has been tapped.
  std::function<void()> secretActionCallback;
};

}  // namespace vb::Model
