// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry.h"

int main(int argc, char* argv[]) {
    return runStapelino(argc, argv);
}
