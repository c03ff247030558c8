// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the game program as a person meets it; not part of the tests.
//
//   measure_window --startup            quit as soon as the window is exposed;
//                                       run under /usr/bin/time -v for the
//                                       start-up time and the resident memory
//   measure_window --pause-cpu          play one computer move and print the
//                                       CPU time the process used across it
//   measure_window --screenshot FILE    save a picture of the window
//
// Further arguments go to the window as program arguments (a tall window).
#include "app/entry.h"
#include "app/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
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

void whenExposed(TForm1& form, const std::function<void()>& then) {
    if (form.windowHandle() != nullptr && form.windowHandle()->isExposed()) {
        then();
        return;
    }
    QTimer::singleShot(1, &form, [&form, then] { whenExposed(form, then); });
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

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: measure_window --startup | --pause-cpu | --screenshot FILE [ARGS]\n");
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

    return runStapelino(restCount, rest.data(), [&](TForm1& form) {
        whenExposed(form, [&form, mode, file] {
            if (mode == "--pause-cpu") {
                playOneComputerMove(form);
            } else if (mode == "--screenshot") {
                form.grab().save(QString::fromStdString(file));
            } else {
                std::printf("window exposed; resident memory %ld kB\n", residentKilobytes());
            }
            QApplication::quit();
        });
    });
}
