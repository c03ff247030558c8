// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/database_choice.h"

#include "cli/quoting.h"
#include "solver/database_file.h"
#include "solver/database_format.h"

#include <cstring>

namespace stapelino::cli {

using solver::DatabaseFault;

std::string reasonOfRefusal(const solver::DatabaseRefusal& refusal) {
    const std::string where = refusal.pieces >= 0 ? " among the positions of " +
                                                        std::to_string(refusal.pieces) + " pieces"
                                                  : "";
    switch (refusal.fault) {
    case DatabaseFault::CannotOpen:
        return std::strerror(refusal.systemError);
    case DatabaseFault::IsDirectory:
        return "is a directory";
    case DatabaseFault::NotRegularFile:
        return "not a regular file";
    case DatabaseFault::TooLarge:
        return "larger than " + std::to_string(solver::MaxDatabaseFileBytes >> 20) +
               " MiB, far more than any opening database";
    case DatabaseFault::Unreadable:
        return "cannot be read (" + std::string(std::strerror(refusal.systemError)) + ")";
    case DatabaseFault::ChangedWhileRead:
        return "changed while it was read";
    case DatabaseFault::Empty:
        return "empty";
    case DatabaseFault::NotADatabase:
        return "not an opening database";
    case DatabaseFault::OtherVersion:
        return "format version " + std::to_string(refusal.version) + ", this program reads " +
               std::to_string(solver::DatabaseFormatVersion);
    case DatabaseFault::Truncated:
        return "truncated";
    case DatabaseFault::ChecksumMismatch:
        return "damaged (its checksum does not match)";
    case DatabaseFault::ImpossibleLayout:
        return "damaged (its depths or counts are impossible" + where + ")";
    case DatabaseFault::KeysOutOfOrder:
        return "damaged (keys out of order" + where + ")";
    case DatabaseFault::NotAStoredPosition:
        return "damaged (a key that is no stored position" + where + ")";
    case DatabaseFault::ImpossibleValue:
        return "damaged (an impossible score or outcome" + where + ")";
    case DatabaseFault::IndexMismatch:
        return "damaged (a block of keys not where its table says" + where + ")";
    }
    return "refused";
}

std::string describeRefusal(const solver::DatabaseRefusal& refusal) {
    if (refusal.path.empty()) {
        return "built-in opening database: " + reasonOfRefusal(refusal);
    }
    return "opening database " + quoteForMessage(refusal.path, MaxQuotedPathBytes) + ": " +
           reasonOfRefusal(refusal);
}

DatabaseChoice chooseDatabase(const std::optional<std::string>& named) {
    DatabaseChoice choice;
    choice.choice_ = solver::chooseDatabase(named);
    choice.database = choice.choice_.database;
    const solver::DatabaseChoice& made = choice.choice_;
    if (made.refusedBuiltIn) {
        choice.notice = (made.refusedFile ? describeRefusal(*made.refusedFile) + "; " : "") +
                        describeRefusal(*made.refusedBuiltIn) + "; searching without one";
    } else if (made.refusedFile) {
        choice.notice = describeRefusal(*made.refusedFile) + "; using the built-in one";
    }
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
