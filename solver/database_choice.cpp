// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/database_choice.h"

#include "solver/database_file.h"

#include <cstdlib>
#include <filesystem>

namespace stapelino::solver {

// Settles which opening database the search uses, a file before the built-in one. A relative
// XDG_DATA_HOME counts as unset, and an empty path tells chooseDatabase there is no default file
// to try.
std::string defaultDatabasePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data != nullptr && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local/share";
    } else {
        return {};
    }
    return (base / "stapelino/opening-database.bin").string();
}

DatabaseChoice chooseDatabase(const std::optional<std::string>& named) {
    DatabaseChoice choice;
    std::string path = named.value_or(defaultDatabasePath());
    std::error_code ignored;
    // Only the default file may be absent without a refusal; a named path goes on to
    // readDatabaseFile, which reports it.
    if (!named && (path.empty() || !std::filesystem::exists(path, ignored))) {
        path.clear(); // no deeper database installed: the built-in one is all there is
    }
    if (!path.empty()) {
        auto file = std::make_shared<OpeningDatabase>();
        choice.refusedFile = readDatabaseFile(path, *file);
        if (!choice.refusedFile) {
            // Copies of the choice share this ownership, so the raw pointer set next stays valid
            // in them.
            choice.file_ = std::move(file);
            choice.database = choice.file_.get();
            return choice;
        }
    }
    // A refusedFile set above is kept; if this is refused too, database stays at none().
    choice.refusedBuiltIn = OpeningDatabase::builtInRefusal();
    if (!choice.refusedBuiltIn) {
        choice.database = &OpeningDatabase::builtIn();
    }
    return choice;
}

} // namespace stapelino::solver
