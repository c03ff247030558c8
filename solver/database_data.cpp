// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/opening_database.h"

// The database file, assembled into the program byte for byte, so that the
// commands need no file beside them.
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

struct BuiltIn {
    OpeningDatabase database;
    std::string error;
};

const BuiltIn& builtInState() {
    static const BuiltIn state = [] {
        BuiltIn loaded;
        loaded.error = loaded.database.load({stapelino_database_begin, stapelino_database_end});
        return loaded;
    }();
    return state;
}

} // namespace

const OpeningDatabase& OpeningDatabase::builtIn() {
    return builtInState().database;
}

const std::string& OpeningDatabase::builtInError() {
    return builtInState().error;
}

} // namespace stapelino::solver
