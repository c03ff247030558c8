// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the game as the program does and reports the window's height.
#include "app/entry.h"
#include "app/tform1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    return runStapelino(argc, argv, [](TForm1& form) {
        std::printf("outer height %d\n", form.OuterHeight());
        std::fflush(stdout);
        QApplication::quit();
    });
}
