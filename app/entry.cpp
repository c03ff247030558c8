#include "app/entry.h"

#include "app/tform1.h"

#include <QApplication>
#include <QTimer>

int runStapelino(int argc, char* argv[], const std::function<void(TForm1&)>& onShown) {
    // Counted before QApplication takes out the options it understands
    // itself: "-style fusion" makes the window tall like any argument.
    const int paramCount = argc - 1;
    QApplication app(argc, argv);
    FormOptions options;
    options.paramCount = paramCount;
    TForm1 Form1(options);
    Form1.show();
    if (onShown) {
        QTimer::singleShot(0, &Form1, [&Form1, &onShown] { onShown(Form1); });
    }
    return app.exec();
}
