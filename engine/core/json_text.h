#pragma once
// JSON text as every reader of ours takes it: comments allowed, nesting limited,
// and no exception out of the reader: a problem is one reason text.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vb {

// Deepest nesting of lists and objects accepted in a JSON text.
inline constexpr std::size_t kMaxJsonDepth = 100;

// Parses text into out; false with the reason otherwise ("line 3, column 7: not valid
// JSON", "line 2, column 12: a number out of range", "lists and objects nested deeper
// than 100 levels"). The reason never quotes the text, which may hold a secret.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// "line 3, column 7" of a byte offset into text.
std::string textPosition(std::string_view text, std::size_t byte);

}  // namespace vb
