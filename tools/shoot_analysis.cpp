// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the game window with the analysis window beside it, from one
// scripted game between two people that red begins, taken as the windows
// draw themselves (no screen capture):
//
//   shoot_analysis FOLDER
//
// writes FOLDER/analysis.png in the middle of the game (four pieces),
// FOLDER/analysis-mistake.png right after red's piece beside the column that
// won, and FOLDER/analysis-end.png after blue's four, with the review.
// tools/screenshot_analysis.sh runs it on a virtual X server.

// Before any Qt header, whose "slots" would clash with the table's.
#include "solver/position.h"

#include "app/analysis_controller.h"
#include "app/tform1.h"
#include "game/match_flow.h"
#include "game/random.h"
#include "ui/analysis_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

using namespace stapelino;

// Start's draw goes to red; nothing else draws in a game of two people.
class RedBegins final : public RandomSource {
  public:
    int below(int n) override { return n - 1; }
};

// Handles events until the analysis has every value of the position shown
// and the review every verdict, or ten seconds passed.
void settle(const AnalysisController& analysis) {
    QElapsedTimer clock;
    clock.start();
    while ((analysis.computing() || !analysis.review().complete()) && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    QApplication::processEvents();
}

// Both windows side by side, as they stand on the screen.
bool shoot(TForm1& form, AnalysisWindow& window, const QString& path) {
    const QPixmap game = form.grab();
    const QPixmap analysis = window.grab();
    constexpr int Gap = 8;
    QPixmap both(game.width() + Gap + analysis.width(), std::max(game.height(), analysis.height()));
    both.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, game);
    painter.drawPixmap(game.width() + Gap, 0, analysis);
    painter.end();
    const bool saved = both.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shoot_analysis FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    FormOptions options;
    options.random = std::make_shared<RedBegins>();
    options.analysisDatabase = std::string(); // the built-in one, whatever the machine holds
    TForm1 form(options);
    form.move(20, 20);
    form.show();
    for (const char* name : {"ComboBox1", "ComboBox2"}) {
        form.findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(ModeManual);
    }
    form.findChild<QPushButton*>(QStringLiteral("Button8"))->click();
    form.ShowAnalysis();
    const AnalysisController& analysis = *form.analysis();
    auto play = [&](const char* columns) {
        for (const char* c = columns; *c != '\0'; ++c) {
            form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(*c - '0'))->click();
            settle(analysis);
        }
    };
    // Red's 3 where 4 wins gives the game away; blue's four in column 2 ends it.
    play("4444");
    bool ok = shoot(form, *analysis.window(), folder.filePath(QStringLiteral("analysis.png")));
    play("3");
    ok &= shoot(form, *analysis.window(), folder.filePath(QStringLiteral("analysis-mistake.png")));
    play("2121262");
    ok &= shoot(form, *analysis.window(), folder.filePath(QStringLiteral("analysis-end.png")));
    return ok ? 0 : 1;
}
