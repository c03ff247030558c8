// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/opening_book.h"

// The book file, assembled into the program byte for byte, so that the
// arena needs no file beside it.
asm(".section .rodata\n"
    ".balign 8\n"
    "stapelino_book_begin:\n"
    ".incbin \"" STAPELINO_BOOK_FILE "\"\n"
    "stapelino_book_end:\n"
    ".previous\n"
    ".set stapelino_book_size, stapelino_book_end - stapelino_book_begin\n");

extern "C" const unsigned char stapelino_book_begin[];
extern "C" const unsigned char stapelino_book_end[];

namespace stapelino::arena {

const OpeningBook& OpeningBook::builtIn() {
    static const OpeningBook book = [] {
        OpeningBook loaded;
        loaded.load({stapelino_book_begin, stapelino_book_end});
        return loaded;
    }();
    return book;
}

} // namespace stapelino::arena
