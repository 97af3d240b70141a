#pragma once
// The build's precompiled header (VELBROOKE_PCH): the standard library, the
// JSON reader and the core headers nearly every file of ours includes. Files
// still include what they use; this only saves parsing them again.
#include <algorithm>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"
