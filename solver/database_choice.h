// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/database_fault.h"
#include "solver/opening_database.h"

#include <memory>
#include <optional>
#include <string>

namespace stapelino::solver {

// Where a deeper database is looked for when none is named:
// $XDG_DATA_HOME/stapelino/opening-database.bin, by default
// ~/.local/share/stapelino/opening-database.bin; empty without a home.
[[nodiscard]] std::string defaultDatabasePath();

// The opening database to use, for the commands and the analysis window
// alike: the file named, else the file at the default place when there is
// one, else the one built in. A file that cannot be used (a named one that
// is missing too) is refused, and the built-in one used instead; when that
// fails its check too, the search goes without any. The refusals are told,
// not worded: each front end words them in its own language.
struct DatabaseChoice {
    // Valid as long as the choice is.
    const OpeningDatabase* database = &OpeningDatabase::none();
    std::optional<DatabaseRefusal> refusedFile;
    // The built-in database's, when it failed its check (path empty).
    std::optional<DatabaseRefusal> refusedBuiltIn;

  private:
    friend DatabaseChoice chooseDatabase(const std::optional<std::string>& named);
    std::shared_ptr<const OpeningDatabase> file_;
};

[[nodiscard]] DatabaseChoice chooseDatabase(const std::optional<std::string>& named);

} // namespace stapelino::solver
