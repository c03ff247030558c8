// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/database_choice.h"

#include "cli/quoting.h"

#include <filesystem>

namespace stapelino::cli {

using solver::OpeningDatabase;

std::string defaultDatabasePath() {
    return OpeningDatabase::defaultPath();
}

DatabaseChoice chooseDatabase(const std::optional<std::string>& named) {
    DatabaseChoice choice;
    std::string path = named.value_or(defaultDatabasePath());
    std::error_code ignored;
    if (!named && (path.empty() || !std::filesystem::exists(path, ignored))) {
        path.clear(); // no deeper database installed: the built-in one is all there is
    }
    std::string refused;
    if (!path.empty()) {
        auto file = std::make_shared<OpeningDatabase>();
        const std::string error = file->loadFile(path);
        if (error.empty()) {
            choice.file_ = std::move(file);
            choice.database = choice.file_.get();
            return choice;
        }
        refused = "opening database " + quoteForMessage(path, MaxQuotedPathBytes) + ": " + error;
    }
    const std::string& builtInError = OpeningDatabase::builtInError();
    if (builtInError.empty()) {
        choice.database = &OpeningDatabase::builtIn();
        if (!refused.empty()) {
            choice.notice = refused + "; using the built-in one";
        }
        return choice;
    }
    choice.notice = (refused.empty() ? "" : refused + "; ") +
                    "built-in opening database: " + builtInError + "; searching without one";
    return choice;
}

std::string readDatabaseName(std::string_view option, std::string_view value,
                             std::optional<std::string>& out) {
    if (value.empty()) {
        return std::string(option) + ": no file named";
    }
    out = std::string(value);
    return {};
}

} // namespace stapelino::cli
