#pragma once

#include <array>
#include <string>

namespace stapelino {

constexpr int LogLinesPerDecision = 7;

// The seven lines one decision adds to the diagnostic text, in order.
using LogBlock = std::array<std::string, LogLinesPerDecision>;

} // namespace stapelino
