// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry.h"

#include "app/tform1.h"
#include "ui/control_style.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// What Qt says while it opens the display. Qt ends with a fatal message and
// an abort (a core dump, status 134) when no platform plugin can start; the
// program says so in one line instead and ends with status 1. The other
// messages are held back until the application stands, because when it does
// not stand they only repeat the same reason at greater length.
struct HeldMessage {
    QtMsgType type;
    // Qt's message contexts point at string literals, so the pointers stay good.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct StartMessages {
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
    QString firstWarning;
};

StartMessages* startMessages = nullptr;

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (type == QtWarningMsg && startMessages->firstWarning.isEmpty()) {
            startMessages->firstWarning = text;
        }
        startMessages->held.append(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // The first warning names the cause ("could not connect to display :9");
    // the fatal message after it is Qt's long advice about plugins.
    const QString reason = startMessages->firstWarning.isEmpty()
                               ? text.section(QLatin1Char('\n'), 0, 0)
                               : startMessages->firstWarning;
    std::fprintf(stderr, "stapelino: kein Bildschirm erreichbar (%s)\n",
                 reason.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void releaseStartMessages() {
    qInstallMessageHandler(startMessages->previous);
    for (const HeldMessage& m : startMessages->held) {
        qt_message_output(m.type, QMessageLogContext(m.file, m.line, m.function, m.category),
                          m.text);
    }
}

} // namespace

int runStapelino(int argc, char* argv[], const std::function<void(TForm1&)>& onShown) {
    // Counted before QApplication takes out the options it understands
    // itself: "-style fusion" makes the window tall like any argument.
    const int paramCount = argc - 1;

    // The window class the desktop entry names (StartupWMClass), whatever
    // the file the program was started as.
    QCoreApplication::setApplicationName(QStringLiteral("stapelino"));
    QGuiApplication::setDesktopFileName(QStringLiteral("stapelino"));

    StartMessages messages;
    startMessages = &messages;
    messages.previous = qInstallMessageHandler(holdStartMessage);
    QApplication app(argc, argv);
    releaseStartMessages();
    startMessages = nullptr;

    // The whole program speaks in the window's caption font, tooltips and
    // list popups too; the toolkit's own default font is then never loaded.
    QApplication::setFont(stapelino::captionFont());
    FormOptions options;
    options.paramCount = paramCount;
    TForm1 Form1(options);
    Form1.show();
    // The window has its own icon. Set before the window is made, the
    // application's icon would go to the display first, in every size, only
    // to be replaced by the window's the moment after; set now, it serves the
    // windows still to come (the manual).
    QApplication::setWindowIcon(stapelino::programIcon());
    if (onShown) {
        QTimer::singleShot(0, &Form1, [&Form1, &onShown] { onShown(Form1); });
    }
    return app.exec();
}
