// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/opening_database.h"

// The database file, assembled into the program byte for byte, so that the
// commands need no file beside them. Its entries are looked up where they
// lie: a look-up touches a few pages of it, not four megabytes.
asm(".section .rodata\n"
    ".balign 8\n"
    "stapelino_database_begin:\n"
    ".incbin \"" STAPELINO_DATABASE_FILE "\"\n"
    "stapelino_database_end:\n"
    ".previous\n");

extern "C" const unsigned char stapelino_database_begin[];
extern "C" const unsigned char stapelino_database_end[];

namespace stapelino::solver {

namespace {

std::optional<DatabaseRefusal>& refusalOfBuiltIn() {
    static std::optional<DatabaseRefusal> refusal;
    return refusal;
}

} // namespace

// The bytes' checksum and every entry are checked by the tests
// (BuiltInOpeningDatabase) and by make_opening_book check, not at each
// start of a program.
const OpeningDatabase& OpeningDatabase::builtIn() {
    static const OpeningDatabase database = [] {
        OpeningDatabase read;
        refusalOfBuiltIn() = read.inPlace({stapelino_database_begin, stapelino_database_end});
        return read;
    }();
    return database;
}

const std::optional<DatabaseRefusal>& OpeningDatabase::builtInRefusal() {
    (void)builtIn();
    return refusalOfBuiltIn();
}

} // namespace stapelino::solver
