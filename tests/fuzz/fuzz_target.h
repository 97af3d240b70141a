#pragma once
// Fuzz targets: functions that take one input of any bytes and must neither crash,
// hang, leak nor trip a sanitizer, whatever the bytes. Each file of targets/ defines
// one with VB_FUZZ_TARGET(name) { ... }; libFuzzer runs one at a time (tools/fuzz
// NAME SECONDS) and the replay runs each committed corpus once (./test).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vb::fuzz {

using TargetFunction = void (*)(const std::uint8_t* data, std::size_t size);

// Adds a target at static initialisation; true.
bool addTarget(const char* name, TargetFunction run);
// The target of that name, or null.
TargetFunction findTarget(std::string_view name);
std::vector<std::string> targetNames();

// Once per process: the log quiet and counted only, the repository's assets as the
// asset folder.
void prepare();

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace vb::fuzz

#define VB_FUZZ_TARGET(name)                                                                           \
  static void vbFuzz_##name(const std::uint8_t* data, std::size_t size);                               \
  [[maybe_unused]] static const bool vbFuzzAdded_##name = ::vb::fuzz::addTarget(#name, vbFuzz_##name); \
  static void vbFuzz_##name(const std::uint8_t* data, std::size_t size)
