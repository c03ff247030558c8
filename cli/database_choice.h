// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "solver/opening_database.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stapelino::cli {

// Where a command looks for a deeper opening database when none is named:
// $XDG_DATA_HOME/stapelino/opening-database.bin, by default
// ~/.local/share/stapelino/opening-database.bin.
std::string defaultDatabasePath();

// The opening database a command uses: the file named, else the file at
// the default location when there is one, else the one built in. A file
// that cannot be used is refused, and the built-in one used instead; when
// that fails its check too, the search goes without any.
struct DatabaseChoice {
    const solver::OpeningDatabase* database = &solver::OpeningDatabase::none();
    // One line telling what was refused and what is used instead, for
    // standard error; empty when all went well.
    std::string notice;

  private:
    friend DatabaseChoice chooseDatabase(const std::optional<std::string>& named);
    std::shared_ptr<solver::OpeningDatabase> file_;
};

DatabaseChoice chooseDatabase(const std::optional<std::string>& named);

// Takes the value of `option` (--database) as the file to use; an empty
// name is refused like any other file that cannot be used, rather than
// quietly meaning the built-in database. Returns the message, or nothing.
std::string readDatabaseName(std::string_view option, std::string_view value,
                             std::optional<std::string>& out);

} // namespace stapelino::cli
