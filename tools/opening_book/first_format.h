// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/position.h"
#include "solver/value.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace stapelino::book {

// The entries of a database file of the first format (version 1: each
// section's keys delta-coded as a whole, no block table), for convert.
struct FirstFormatEntries {
    std::vector<std::vector<std::pair<solver::Key, solver::Score>>> exact; // by piece count
    int outcomeDepth = 0;
    std::vector<std::pair<solver::Key, solver::Outcome>> outcomes;
};

// Reads `bytes` of the first format; what is wrong in a few words, or empty.
// Checks the header, the checksum and that every part lies within the bytes;
// the entries are checked in full once written in today's format.
[[nodiscard]] std::string readFirstFormat(std::span<const unsigned char> bytes,
                                          FirstFormatEntries& out);

} // namespace stapelino::book
