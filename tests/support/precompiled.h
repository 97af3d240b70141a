#pragma once
// The tests' precompiled header (VELBROOKE_PCH): the engine's common headers,
// GoogleTest and the local HTTP server library, parsed once for every test file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/precompiled.h"
