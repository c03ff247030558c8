// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace stapelino::solver {

// Why an opening database was refused, for each front end to word in its
// own language.
enum class DatabaseFault {
    // The file itself.
    CannotOpen, // the system's reason in DatabaseRefusal::systemError
    IsDirectory,
    NotRegularFile,   // a FIFO, a device: never waited on
    TooLarge,         // over MaxDatabaseFileBytes
    Unreadable,       // a read failed; the system's reason in systemError
    ChangedWhileRead, // it grew while it was read
    // Its bytes, as the header and the checksum tell at once.
    Empty,
    NotADatabase,     // wrong magic
    OtherVersion,     // another format version, in DatabaseRefusal::version
    Truncated,        // the header or a section's table is cut short
    ChecksumMismatch, // damaged
    ImpossibleLayout, // depths, counts or lengths that cannot be
    // The entries, as only the full check (checkEntries) tells.
    KeysOutOfOrder,
    NotAStoredPosition, // a key of no position the section may hold
    ImpossibleValue,    // a score or an outcome no such position can have
    IndexMismatch,      // a block's start disagrees with its keys
};

// A database that was refused: which file (empty for the built-in one) and why.
struct DatabaseRefusal {
    std::string path;
    DatabaseFault fault = DatabaseFault::CannotOpen;
    int systemError = 0;  // errno, for CannotOpen and Unreadable
    unsigned version = 0; // the file's, for OtherVersion
    int pieces = -1;      // the section at fault, for the full check's faults

    bool operator==(const DatabaseRefusal&) const = default;
};

} // namespace stapelino::solver
