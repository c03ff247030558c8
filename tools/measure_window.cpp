// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the game program as a person meets it; not part of the tests.
//
//   measure_window --startup            quit as soon as the window is exposed;
//                                       run under /usr/bin/time -v for the
//                                       start-up time and the resident memory
//   measure_window --bare               the same for a plain Qt window with
//                                       the same controls at the same places
//                                       and nothing else: the yardstick for
//                                       --startup (run the two in turn, a
//                                       dozen times each, compare medians:
//                                       tools/compare_startup.py does so)
//   measure_window --pause-cpu          play one computer move and print the
//                                       CPU time the process used across it
//   measure_window --screenshot FILE    save a picture of the window
//   measure_window --analysis           resident memory with the analysis
//                                       window never opened, open with its
//                                       answers in, and closed again, and the
//                                       CPU time of two idle seconds after
//
// Further arguments go to the window as program arguments (a tall window).
#include "app/analysis_controller.h"
#include "app/entry.h"
#include "app/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long residentKilobytes() {
    long kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) {
                break;
            }
        }
        std::fclose(status);
    }
    return kb;
}

void whenExposed(QWidget& window, const std::function<void()>& then) {
    if (window.windowHandle() != nullptr && window.windowHandle()->isExposed()) {
        then();
        return;
    }
    QTimer::singleShot(1, &window, [&window, then] { whenExposed(window, then); });
}

int controlsIn(const QWidget& window) {
    return static_cast<int>(window.findChildren<QWidget*>().size());
}

// A window of plain Qt controls: the game's controls, of the same kinds, at
// the same places and sizes, with the same captions and the same views
// hidden, but without pictures, fonts, colours, names, tooltips, shortcuts or
// an icon. What any Qt program with this layout pays to appear.
int runBareWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stapelino"));
    // The board and the side panel, each a widget holding its controls.
    auto* board = new QWidget(&window);
    board->setGeometry(0, 0, 225, 193);
    auto* panel = new QWidget(&window);
    panel->setGeometry(225, 0, 209, 274);
    for (int n = 1; n <= 42; ++n) {
        const int col = (n - 1) % 7;
        const int row = (n - 1) / 7;
        (new QLabel(board))->setGeometry(32 * col, 32 * row, n == 1 ? 32 : 33, n == 1 ? 32 : 33);
    }
    auto button = [&window](const char* caption, int x, int y, int w, int h) {
        (new QPushButton(QString::fromUtf8(caption), &window))->setGeometry(x, y, w, h);
    };
    const char* const columns[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (int col = 0; col < 7; ++col) {
        button(columns[col], 32 * col, 192, 33, 17);
    }
    button("Start", 64, 248, 97, 17);
    button("Set", 176, 224, 33, 17);
    button("I", 176, 240, 33, 17);
    button("<", 435, 0, 15, 274);
    auto label = [](QWidget* parent, const char* text, int x, int y, int w = 0, int h = 0) {
        auto* caption = new QLabel(QString::fromUtf8(text), parent);
        caption->move(x, y);
        if (w > 0) {
            caption->resize(w, h);
        } else {
            caption->adjustSize();
        }
        return caption;
    };
    auto frame = [](QWidget* parent, int x, int y, int w, int h) {
        auto* bevel = new QFrame(parent);
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        bevel->setGeometry(x, y, w, h);
        return bevel;
    };
    label(&window, "", 16, 224, 33, 33); // the turn picture
    frame(&window, 64, 218, 97, 25);
    label(&window, "0", 91, 220, 11, 20);
    label(&window, ":", 108, 220, 8, 17);
    label(&window, "0", 121, 220, 11, 20);
    (new QPlainTextEdit(QStringLiteral("Diagnose:"), &window))->setGeometry(0, 288, 449, 121);
    // The side panel: the picture view shown, the settings and the
    // information hidden, in the panel's coordinates.
    label(panel, "", 0, 0, 209, 273);
    label(panel, "Hier könnte Ihre ", 71, 208, 132, 20);
    label(panel, "Reklame stehen", 71, 224, 132, 33);
    label(panel, "Info: Stapelino-Team", 71, 248, 133, 18);
    std::vector<QWidget*> hidden = {frame(panel, 0, 0, 205, 273), frame(panel, 23, 16, 161, 113),
                                    frame(panel, 23, 144, 161, 113)};
    for (const int y : {24, 152}) {
        auto* list = new QComboBox(panel);
        list->addItems({QStringLiteral("Automatik Aus"), QStringLiteral("Vorschlagen"),
                        QStringLiteral("Automatik Ein")});
        list->setGeometry(31, y, 145, 21);
        auto* slider = new QSlider(Qt::Horizontal, panel);
        slider->setRange(0, 8);
        slider->setGeometry(24, y + 56, 89, 45);
        hidden.insert(hidden.end(), {list, slider, label(panel, "Level :", 31, y + 32),
                                     label(panel, "", 140, y + 56, 33, 33)});
    }
    hidden.insert(hidden.end(),
                  {label(panel, "Stapelino", 31, 40, 150, 29),
                   label(panel, "Version 1.0.0", 31, 80),
                   label(panel, "Stapelino-Team, 2026", 31, 120),
                   label(panel, "Kontakt: über die Homepage", 47, 184),
                   label(panel, "Homepage:", 23, 232), label(panel, STAPELINO_HOMEPAGE, 58, 248)});
    for (QWidget* control : hidden) {
        control->hide();
    }
    window.setFixedSize(449, argc > 1 ? 414 : 274);
    window.show();
    whenExposed(window, [&window] {
        std::printf("bare window exposed, %d controls; resident memory %ld kB\n",
                    controlsIn(window), residentKilobytes());
        QApplication::quit();
    });
    return app.exec();
}

// Wall and CPU time of one call that includes a computer move.
void measure(const char* what, const std::function<void()>& call) {
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuMilliseconds();
    call();
    const double cpu = cpuMilliseconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed());
    std::printf("%s: wall %.0f ms, CPU %.1f ms (%.2f %% of one core)\n", what, elapsed, cpu,
                100.0 * cpu / elapsed);
}

void playOneComputerMove(TForm1& form) {
    // Blue is played by the computer. When blue begins, Start brings its
    // move (decision, 800 ms pause, move); else red's first click does.
    form.findChild<QComboBox*>(QStringLiteral("ComboBox2"))
        ->setCurrentIndex(stapelino::ModeAutomatic);
    form.Button8Click();
    if (form.match().toMove() == stapelino::Side::Red &&
        form.match().board() == stapelino::Board{}) {
        measure("person's move and computer move", [&form] { form.Button4Click(); });
    } else {
        std::printf("the computer began; run again to measure\n");
    }
}

// Waits for `ms` milliseconds, handling events.
void idle(int ms) {
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

void measureAnalysis(TForm1& form) {
    std::printf("analysis never opened: resident memory %ld kB\n", residentKilobytes());
    form.ShowAnalysis();
    QEventLoop wait;
    QObject::connect(form.analysis(), &stapelino::AnalysisController::valuesShown, &wait,
                     &QEventLoop::quit);
    if (form.analysis()->computing()) {
        wait.exec();
    }
    std::printf("analysis open, values shown: resident memory %ld kB\n", residentKilobytes());
    form.ShowAnalysis();
    idle(200); // the worker gives the table back on its own thread
    std::printf("analysis closed again: resident memory %ld kB\n", residentKilobytes());
    const double cpuBefore = cpuMilliseconds();
    idle(2000);
    std::printf("two idle seconds with the analysis closed: CPU %.1f ms\n",
                cpuMilliseconds() - cpuBefore);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: measure_window --startup | --bare | --pause-cpu | --analysis "
                             "| --screenshot FILE "
                             "[ARGS]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string file = mode == "--screenshot" && argc > 2 ? argv[2] : "";
    std::vector<char*> rest{argv[0]};
    for (int i = file.empty() ? 2 : 3; i < argc; ++i) {
        rest.push_back(argv[i]);
    }
    rest.push_back(nullptr);
    int restCount = static_cast<int>(rest.size()) - 1;
    if (mode == "--bare") {
        return runBareWindow(restCount, rest.data());
    }

    return runStapelino(restCount, rest.data(), [&](TForm1& form) {
        whenExposed(form, [&form, mode, file] {
            if (mode == "--pause-cpu") {
                playOneComputerMove(form);
            } else if (mode == "--analysis") {
                measureAnalysis(form);
            } else if (mode == "--screenshot") {
                form.grab().save(QString::fromStdString(file));
            } else {
                std::printf("window exposed, %d controls; resident memory %ld kB\n",
                            controlsIn(form), residentKilobytes());
            }
            QApplication::quit();
        });
    });
}
