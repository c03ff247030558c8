// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_choice.h"
#include "solver/database_fault.h"
#include "solver/opening_database.h"

#include <optional>
#include <string>
#include <string_view>

namespace stapelino::cli {

// Where a command looks for a deeper opening database when none is named.
inline std::string defaultDatabasePath() {
    return solver::defaultDatabasePath();
}

// What is wrong with a database, in a few English words ("truncated",
// "damaged (its checksum does not match)").
[[nodiscard]] std::string reasonOfRefusal(const solver::DatabaseRefusal& refusal);

// "opening database 'PATH': REASON", or for the built-in one
// "built-in opening database: REASON".
[[nodiscard]] std::string describeRefusal(const solver::DatabaseRefusal& refusal);

// The opening database a command uses (solver::chooseDatabase), with the
// refusals worded for standard error.
struct DatabaseChoice {
    const solver::OpeningDatabase* database = &solver::OpeningDatabase::none();
    // One line telling what was refused and what is used instead, for
    // standard error; empty when all went well.
    std::string notice;

  private:
    friend DatabaseChoice chooseDatabase(const std::optional<std::string>& named);
    solver::DatabaseChoice choice_;
};

[[nodiscard]] DatabaseChoice chooseDatabase(const std::optional<std::string>& named);

// Takes the value of `option` (--database) as the file to use; an empty
// name is refused like any other file that cannot be used, rather than
// quietly meaning the built-in database. Returns the message, or nothing.
[[nodiscard]] std::string readDatabaseName(std::string_view option, std::string_view value,
                                           std::optional<std::string>& out);

} // namespace stapelino::cli
