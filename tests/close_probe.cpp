// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Closes the game's window while the computer pauses before its first move,
// as a person would, and reports what the board holds afterwards. The
// program must end promptly without playing the move. With --ctrl-q the
// window is closed by its key instead of by the window system.
#include "app/entry.h"
#include "app/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool byKey = argc > 1 && std::strcmp(argv[1], "--ctrl-q") == 0;
    int pieces = -1;
    const int status = runStapelino(argc, argv, [&pieces, byKey](TForm1& form) {
        // Both sides are the computer's, so whoever begins, Start pauses
        // before the first move.
        for (const char* list : {"ComboBox1", "ComboBox2"}) {
            form.findChild<QComboBox*>(QString::fromLatin1(list))
                ->setCurrentIndex(stapelino::ModeAutomatic);
        }
        QTimer::singleShot(100, &form, [&form, byKey] {
            if (!byKey) {
                form.close();
                return;
            }
            // A key sent to the window goes to its shortcuts first, as typed.
            QApplication::setActiveWindow(&form);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
            QApplication::sendEvent(&form, &press);
        });
        form.Button8Click();
        pieces = 0;
        for (int col = 1; col <= stapelino::Columns; ++col) {
            for (int row = stapelino::TopRow; row <= stapelino::BottomRow; ++row) {
                pieces += form.match().board().at(col, row) != stapelino::Empty;
            }
        }
    });
    std::printf("event loop ended with %d; pieces on the board: %d\n", status, pieces);
    return status;
}
