// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

#include "ui/accessible_text.h"
#include "ui/board_view.h"
#include "ui/cell_label.h"
#include "ui/column_button.h"
#include "ui/control_style.h"
#include "ui/pictures.h"
#include "ui/side_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>

#include <algorithm>

using namespace stapelino;

namespace {

constexpr int DesignClientWidth = 671;
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 26;

constexpr int CellSize = BoardView::CellSize;
constexpr int ColumnButtonTop = 192;
// The fold button is anchored right. It stands two pixels right of where the
// classic layout has it (655, 17 wide), so that folded it covers no pixel of
// column 7, whose cells and button end at x = 224.
constexpr int FoldButtonX = 657;
constexpr int FoldButtonWidth = 15;

// The score labels are as wide as their text, at least as wide as one digit
// in the layout; red's keeps its right edge and blue's its left edge at the
// colon.
constexpr int ScoreMinWidth = 11;
constexpr int RedScoreRight = 101;
constexpr int BlueScoreLeft = 121;

template <typename Control>
Control* place(Control* control, const QString& name, int x, int y, int w, int h) {
    control->setObjectName(name);
    control->setGeometry(x, y, w, h);
    return control;
}

} // namespace

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("Stapelino"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(captionFont());

    auto button = [this](int n, const QString& caption, int x, int y, int w, int h) {
        return place(new QPushButton(caption, this), QStringLiteral("Button%1").arg(n), x, y, w, h);
    };
    auto label = [this](int n, const QString& text, int x, int y, int w, int h) {
        return place(new QLabel(text, this), QStringLiteral("Label%1").arg(n), x, y, w, h);
    };

    // The board: cells Image1 to Image42, and a button below each column.
    board_ = new BoardView(pictures_, this);
    board_->move(0, 0);
    for (int col = 1; col <= Columns; ++col) {
        QPushButton* column =
            place(new ColumnButton(QString::number(col), this), QStringLiteral("Button%1").arg(col),
                  CellSize * (col - 1), ColumnButtonTop, CellSize + 1, 17);
        column->setAccessibleName(QStringLiteral("Spalte %1").arg(col));
        columnButtons_[col - 1] = column;
    }

    // Turn indicator, score and Start.
    turnPicture_ = place(new CellLabel(this), QStringLiteral("Image43"), 16, 224, 33, 33);
    turnPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scoreFrame_ = place(new QFrame(this), QStringLiteral("Bevel1"), 64, 218, 97, 25);
    scoreFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    scoreFrame_->setAccessibleName(QStringLiteral("Spielstand"));
    // The counts grow away from the colon: red to the left, blue to the right.
    redScore_ =
        label(1, QStringLiteral("0"), RedScoreRight + 1 - ScoreMinWidth, 220, ScoreMinWidth, 20);
    redScore_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setTextColour(redScore_, RedText);
    scoreColon_ = label(3, QStringLiteral(":"), 108, 220, 8, 17);
    scoreColon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    blueScore_ = label(2, QStringLiteral("0"), BlueScoreLeft, 220, ScoreMinWidth, 20);
    blueScore_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(blueScore_, BlueText);
    for (QLabel* score : {redScore_, scoreColon_, blueScore_}) {
        score->setFont(boldCaptionFont(16));
    }
    ShowScore();
    startButton_ = button(8, QStringLiteral("Start"), 64, 248, 97, 17);
    settingsButton_ = button(9, QStringLiteral("Set"), 176, 224, 33, 17);
    settingsButton_->setAccessibleName(QStringLiteral("Einstellungen"));
    settingsButton_->setToolTip(QStringLiteral("Einstellungen: Modus und Stärke jeder Seite"));
    infoButton_ = button(10, QStringLiteral("I"), 176, 240, 33, 17);
    infoButton_->setAccessibleName(QStringLiteral("Information"));
    infoButton_->setToolTip(QStringLiteral("Information über das Programm"));

    panel_ = new SidePanel(pictures_, this);
    foldButton_ = button(11, QStringLiteral("<"), FoldButtonX, 0, FoldButtonWidth, 274);

    log_ = place(new QPlainTextEdit(this), QStringLiteral("Memo1"), 0, 288, 449, 121);
    log_->setAccessibleName(QStringLiteral("Diagnose"));
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setTabChangesFocus(true); // Tab moves on; the log holds no tabs
    log_->setPlainText(QStringLiteral("Diagnose:"));

    // Keyboard focus: column buttons, Start, the panel buttons, the settings, the log.
    std::vector<QWidget*> focusOrder(columnButtons_.begin(), columnButtons_.end());
    focusOrder.insert(focusOrder.end(), {startButton_, settingsButton_, infoButton_, foldButton_,
                                         panel_->modeList(Side::Red), panel_->modeList(Side::Blue),
                                         panel_->strengthSlider(Side::Red),
                                         panel_->strengthSlider(Side::Blue), log_});
    for (size_t i = 1; i < focusOrder.size(); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }
}

void TForm1::SetOuterWidth(int width) {
    outerWidth_ = width;
    const int clientWidth = width - FrameWidth;
    setFixedSize(clientWidth, height());
    // The fold button keeps its distance to the right edge.
    foldButton_->move(FoldButtonX - (DesignClientWidth - clientWidth), foldButton_->y());
}

void TForm1::SetOuterHeight(int height) {
    outerHeight_ = height;
    setFixedSize(width(), height - FrameHeight);
    // Below the window's edge the diagnostic box cannot be seen, so Tab
    // passes it by, and it takes its fixed-pitch font only where it can be
    // seen: laying its text out in a font of its own would cost the start of
    // the short window a font that is never shown.
    const bool logShown = rect().contains(log_->geometry());
    log_->setFocusPolicy(logShown ? Qt::StrongFocus : Qt::NoFocus);
    if (logShown) {
        log_->setFont(fixedFont(11));
    }
}

void TForm1::ShowScore() {
    redScore_->setText(QString::number(match_.redWins()));
    blueScore_->setText(QString::number(match_.blueWins()));
    const int redWidth =
        std::max(ScoreMinWidth, redScore_->fontMetrics().horizontalAdvance(redScore_->text()));
    const int blueWidth =
        std::max(ScoreMinWidth, blueScore_->fontMetrics().horizontalAdvance(blueScore_->text()));
    redScore_->setGeometry(RedScoreRight + 1 - redWidth, redScore_->y(), redWidth,
                           redScore_->height());
    blueScore_->resize(blueWidth, blueScore_->height());
    // The counts are the labels' whole text, so their names carry them.
    updateAccessibleName(redScore_, QStringLiteral("Siege Rot: %1").arg(match_.redWins()));
    updateAccessibleName(blueScore_, QStringLiteral("Siege Blau: %1").arg(match_.blueWins()));
    updateAccessibleDescription(
        scoreFrame_,
        QStringLiteral("Rot %1, Blau %2").arg(match_.redWins()).arg(match_.blueWins()));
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
