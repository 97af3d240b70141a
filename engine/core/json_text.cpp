/*
 * Parses JSON through the library's event interface: Builder receives each event and grows the
 * tree in place. put stores a value at the current spot, open and close maintain the stack of
 * unfinished containers, and a callback that returns false ends the parse. parseJsonText then
 * turns the state left in Builder into a reason text, and changes the caller's document only on
 * success.
 */
#include "engine/core/json_text.h"

#include <vector>

namespace vb {
namespace {

using Json = nlohmann::json;

// Builds the document from the parser's events, as the library's own builder does,
// and stops at kMaxJsonDepth, so a deep text never reaches code that recurses.
class Builder {
 public:
  explicit Builder(Json& root) : root_(root) {}

  bool null() { return put(nullptr) != nullptr; }
  bool boolean(bool v) { return put(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return put(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return put(v) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v) != nullptr; }
  bool string(Json::string_t& v) { return put(std::move(v)) != nullptr; }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(Json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
    errorAt = position;
    errorId = e.id;
    return false;
  }

  bool tooDeep = false;
  std::size_t errorAt = 0;
  int errorId = 0;

 private:
  // Stores the value as the root, as the next item of the innermost list, or under the latest key
  // of the innermost object. A repeated key overwrites: {"a":1,"a":2} ends with 2. The returned
  // pointer stays valid while its container is open, because the parent gains no entries until
  // that container closes.
  Json* put(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    Json& slot = top[key_];
    slot = std::move(value);
    return &slot;
  }
  bool open(Json value) {
    // Checked before the push, so 100 open levels are accepted and the 101st is refused.
    if (open_.size() >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    open_.push_back(put(std::move(value)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Json*> open_;  // the lists and objects not yet closed, outermost first
  Json::string_t key_;
};

}  // namespace

std::string textPosition(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool parseJsonText(std::string_view text, Json& out, std::string& error) {
  Json root;
  Builder builder(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, /*strict=*/true,
                         /*ignore_comments=*/true);
  } catch (const Json::exception&) {
    ok = false;  // the parser reports through parse_error; nothing else should throw
  }
  if (ok) {
    out = std::move(root);
    return true;
  }
  // Tested first because a refusal in open triggers no parse_error, which leaves errorId and
  // errorAt at 0. Id 406 is the library's number overflow, as for 1e999.
  if (builder.tooDeep)
    error = "lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  else if (builder.errorId == 406)
    error = textPosition(text, builder.errorAt) + ": a number out of range";
  else
    error = textPosition(text, builder.errorAt) + ": not valid JSON";
  return false;
}

}  // namespace vb
