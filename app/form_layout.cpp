// The window's controls: where they stand, what they say, how they look.
//
// The layout is drawn for a client area 671 x 412. The program sets the
// window's outer size: 457 or 247 wide (side panel open or folded) and 300 or
// 440 high (without or with the diagnostic box). We take the outer size to
// include a frame of 4 pixels left and right and 26 pixels of title bar and
// borders, so the client area is 449 or 239 wide and 274 or 414 high:
//  - open, the photograph starts at x = 225 where the board's cells end, and
//    the fold button runs down the right edge (449 - 16);
//  - folded, only the fold button stands right of the board (239 - 16);
//  - 274 high ends just below the side panel and hides the diagnostic box at
//    y = 288; 414 high shows it whole (288 + 121 = 409).
// Controls anchored to the right edge keep their distance to it.
#include "app/tform1.h"
#include "ui/cell_label.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>

using namespace stapelino;

namespace {

constexpr int DesignClientWidth = 671;
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 26;

constexpr int CellSize = 32;
constexpr int CellControlSize = CellSize + 1; // neighbours overlap by a pixel
constexpr int ColumnButtonTop = 192;

const QColor RedText(0xFF, 0x00, 0x00);
const QColor BlueText(0x00, 0x00, 0xFF);

const char* const Modes[] = {"Automatik Aus", "Vorschlagen", "Automatik Ein"};

// Where the classic fonts are missing, the metric-compatible Liberation fonts
// take their place, so the captions fit their fixed-size labels.
QStringList withSubstitute(const QString& family) {
    if (family == QStringLiteral("Courier New")) {
        return {family, QStringLiteral("Liberation Mono")};
    }
    if (family == QStringLiteral("MS Serif")) {
        return {family, QStringLiteral("Liberation Serif")};
    }
    return {family, QStringLiteral("Liberation Sans")};
}

QFont fontOf(const QString& family, int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies(withSubstitute(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont boldFont(int pixelHeight) {
    return fontOf(QStringLiteral("MS Sans Serif"), pixelHeight, true);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBlackBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("Stapelino"));
    setWindowIcon(loadPicture(IconPicture));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fontOf(QStringLiteral("MS Sans Serif"), 11));

    auto place = [this](auto* widget, const QString& name, int x, int y, int w, int h) {
        widget->setObjectName(name);
        widget->setGeometry(x, y, w, h);
        return widget;
    };
    auto anchorRight = [this](QWidget* widget) {
        rightAnchored_.emplace_back(widget, widget->x());
    };
    auto bevel = [&](int n, int x, int y, int w, int h) {
        Bevel[n] = place(new QFrame(this), QStringLiteral("Bevel%1").arg(n), x, y, w, h);
        Bevel[n]->setFrameStyle(QFrame::Box | QFrame::Sunken);
    };
    auto label = [&](int n, const QString& text, int x, int y, int w = 0, int h = 0) {
        Label[n] = place(new QLabel(text, this), QStringLiteral("Label%1").arg(n), x, y, w, h);
        if (w == 0) {
            Label[n]->adjustSize(); // sized to its text
        }
        return Label[n];
    };
    auto picture = [&](int n, int x, int y, int w, int h) {
        Image[n] = place(new CellLabel(this), QStringLiteral("Image%1").arg(n), x, y, w, h);
        Image[n]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return Image[n];
    };
    auto button = [&](int n, const QString& caption, int x, int y, int w, int h) {
        Button[n] =
            place(new QPushButton(caption, this), QStringLiteral("Button%1").arg(n), x, y, w, h);
        return Button[n];
    };

    // Board: cell (col, row) is Image (row - 1) * 7 + col.
    for (int row = TopRow; row <= BottomRow; ++row) {
        for (int col = 1; col <= Columns; ++col) {
            const int n = (row - 1) * Columns + col;
            const int size = n == 1 ? CellSize : CellControlSize;
            picture(n, CellSize * (col - 1), CellSize * (row - 1), size, size);
        }
    }
    for (int k = 1; k <= Columns; ++k) {
        button(k, QString::number(k), CellSize * (k - 1), ColumnButtonTop, CellControlSize, 17);
    }

    // Turn indicator, score and Start.
    picture(43, 16, 224, 33, 33);
    bevel(1, 64, 218, 97, 25);
    // The counts grow away from the colon: red to the left, blue to the right.
    label(1, QStringLiteral("0"), 66, 220, 36, 20)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label[1]->setFont(boldFont(16));
    setTextColour(Label[1], RedText);
    label(3, QStringLiteral(":"), 108, 220, 8, 17)->setFont(boldFont(16));
    label(2, QStringLiteral("0"), 121, 220, 36, 20)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label[2]->setFont(boldFont(16));
    setTextColour(Label[2], BlueText);
    button(8, QStringLiteral("Start"), 64, 248, 97, 17);
    button(9, QStringLiteral("Set"), 176, 224, 33, 17);
    button(10, QStringLiteral("I"), 176, 240, 33, 17);

    // Side panel, picture view.
    picture(44, 225, 0, 209, 273)->setPixmap(loadPicture(PhotoPicture));
    label(11, QStringLiteral("Hier könnte Ihre "), 296, 208, 132, 20)->setFont(boldFont(16));
    label(12, QStringLiteral("Reklame stehen"), 296, 224, 132, 33)->setFont(boldFont(16));
    label(13, QStringLiteral("Info: Stapelino-Team"), 296, 248, 133, 18)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label[13]->setFont(fontOf(QStringLiteral("MS Serif"), 11));
    for (int n : {11, 12, 13}) {
        setTextColour(Label[n], RedText);
        setBlackBackground(Label[n]);
    }

    // Side panel, settings view: red group above, blue group below.
    bevel(4, 447, 0, 205, 273);
    bevel(2, 470, 16, 161, 113);
    bevel(3, 470, 144, 161, 113);
    auto modeList = [&](const QString& name, int y, int initialMode) {
        auto* box = place(new QComboBox(this), name, 478, y, 145, 21);
        for (const char* mode : Modes) {
            box->addItem(QString::fromUtf8(mode));
        }
        box->setCurrentIndex(initialMode);
        return box;
    };
    auto strengthSlider = [&](const QString& name, int y) {
        auto* slider = place(new QSlider(Qt::Horizontal, this), name, 471, y, 89, 45);
        slider->setRange(0, 8);
        slider->setValue(4);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(2);
        return slider;
    };
    ComboBox1 = modeList(QStringLiteral("ComboBox1"), 24, ModeManual);
    label(4, QStringLiteral("Level :"), 478, 56);
    TrackBar1 = strengthSlider(QStringLiteral("TrackBar1"), 80);
    ComboBox2 = modeList(QStringLiteral("ComboBox2"), 152, ModeAutomatic);
    label(5, QStringLiteral("Level :"), 478, 184);
    TrackBar2 = strengthSlider(QStringLiteral("TrackBar2"), 208);
    picture(45, 587, 80, 33, 33);
    picture(46, 587, 208, 33, 33);

    // Side panel, information view.
    label(6, QStringLiteral("Stapelino"), 256, 40, 150, 29)->setFont(boldFont(24));
    setTextColour(Label[6], RedText);
    label(7, QStringLiteral("Version %1").arg(QStringLiteral(STAPELINO_VERSION)), 256, 80);
    label(8, QStringLiteral("Stapelino-Team, 2026"), 256, 120);
    label(9, QStringLiteral("Kontakt: Stapelino-Team"), 272, 184);
    label(10, QStringLiteral("Homepage: siehe README"), 248, 232);
    label(14, QStringLiteral("im Quelltext"), 283, 248)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (int n : {9, 10, 14}) {
        setTextColour(Label[n], BlueText);
    }

    button(11, QStringLiteral("<"), 655, 0, 17, 274);

    Memo1 = place(new QPlainTextEdit(this), QStringLiteral("Memo1"), 0, 288, 449, 121);
    QFont fixed = fontOf(QStringLiteral("Courier New"), 11);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    Memo1->setFont(fixed);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral("Diagnose:"));

    for (QWidget* widget : std::initializer_list<QWidget*>{
             Bevel[4], Bevel[2], ComboBox1, Label[4], TrackBar1, Image[45], Bevel[3], ComboBox2,
             Label[5], TrackBar2, Image[46], Button[11]}) {
        anchorRight(widget);
    }

    // Keyboard focus: column buttons, Start, the panel buttons, the settings, the log.
    QWidget* focusOrder[] = {Button[1], Button[2], Button[3], Button[4],  Button[5],  Button[6],
                             Button[7], Button[8], Button[9], Button[10], Button[11], ComboBox1,
                             ComboBox2, TrackBar1, TrackBar2, Memo1};
    for (size_t i = 1; i < std::size(focusOrder); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }
}

void TForm1::SetOuterWidth(int width) {
    outerWidth_ = width;
    const int clientWidth = width - FrameWidth;
    setFixedSize(clientWidth, height());
    for (const auto& [widget, designX] : rightAnchored_) {
        widget->move(designX - (DesignClientWidth - clientWidth), widget->y());
    }
}

void TForm1::SetOuterHeight(int height) {
    outerHeight_ = height;
    setFixedSize(width(), height - FrameHeight);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    closing_ = false; // a window shown again plays again
    if (centred_) {
        return;
    }
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(outerWidth_ / 2, outerHeight_ / 2));
    }
}
