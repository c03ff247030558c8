// Measures the game program as a person meets it; not part of the tests.
//
//   measure_window --startup            quit as soon as the window is exposed;
//                                       run under /usr/bin/time -v for the
//                                       start-up time and the resident memory
//   measure_window --bare               the same for a plain Qt window with
//                                       as many controls of the same kinds
//                                       and nothing else: the yardstick for
//                                       --startup (run the two in turn, a
//                                       dozen times each, compare medians)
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

// A window of plain Qt controls, as many of each kind as the game's window
// has (pictures are labels, frames are frames), without pictures, fonts,
// names, shortcuts or an icon: what any Qt program of this size pays.
int runBareWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stapelino"));
    auto at = [](QWidget* control, int n) {
        control->setGeometry(8 + 36 * (n % 12), 8 + 22 * (n / 12), 33, 17);
    };
    int n = 0;
    for (QWidget* container : {new QWidget(&window), new QWidget(&window)}) {
        container->setGeometry(0, 0, 1, 1);
    }
    constexpr int Pictures = 46; // Image1 to Image46
    constexpr int Labels = 14;   // Label1 to Label14
    constexpr int Buttons = 11;  // Button1 to Button11
    constexpr int Frames = 4;    // Bevel1 to Bevel4
    for (int i = 0; i < Pictures; ++i) {
        at(new QLabel(&window), n++);
    }
    for (int i = 1; i <= Labels; ++i) {
        at(new QLabel(QString::number(i), &window), n++);
    }
    for (int i = 1; i <= Buttons; ++i) {
        at(new QPushButton(QString::number(i), &window), n++);
    }
    for (int i = 0; i < Frames; ++i) {
        auto* frame = new QFrame(&window);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        at(frame, n++);
    }
    for (int i = 0; i < 2; ++i) {
        auto* list = new QComboBox(&window);
        list->addItems({QStringLiteral("Aus"), QStringLiteral("Vorschlag"), QStringLiteral("Ein")});
        at(list, n++);
        auto* slider = new QSlider(Qt::Horizontal, &window);
        slider->setRange(0, 8);
        at(slider, n++);
    }
    at(new QPlainTextEdit(QStringLiteral("Diagnose:"), &window), n++);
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

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: measure_window --startup | --bare | --pause-cpu | --screenshot FILE "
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
