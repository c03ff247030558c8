// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tform1.h"

#include "ui/cell_label.h"
#include "ui/side_panel.h"

#include <QPushButton>

#include <chrono>

using namespace stapelino;

namespace {

constexpr int OuterHeightShort = 300; // board and side panel
constexpr int OuterHeightTall = 440;  // with the diagnostic box below

// The clock is steady, so setting the system time neither stretches nor cuts the pause that
// PauseMove measures from two readings.
uint32_t monotonicTickCount() {
    using namespace std::chrono;
    // Milliseconds in 32 bits, wrapping to 0 like any tick counter.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TForm1::TForm1(FormOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    // PauseMove calls the clock without testing it, and an empty std::function throws when called.
    if (!options_.tickCount) {
        options_.tickCount = monotonicTickCount;
    }
    // The controls come first: ConnectHandlers and FormCreate use the pointers set here.
    CreateControls();
    CreateShortcuts();
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // The member starts out false, and RestoreSidePanel would then fold the panel instead of
    // showing the picture.
    panelOpen_ = true;
    RestoreSidePanel();
    // A source handed in wins over a seed, and the clock's seed serves only when both are unset.
    rng_ = options_.random
               ? options_.random
               : std::make_shared<Random>(options_.seed.value_or(Random::seedFromClock()));
    turnPicture_->setPixmap(pictures_[Picture::Neutral]);
    turnPicture_->setAccessibleName(QStringLiteral("Noch kein Spiel"));
    turnPicture_->setToolTip(QStringLiteral("Noch kein Spiel: Start beginnt eines"));
    // At 300 the client area is 300 - 26 = 274 high, so the diagnostic box at y = 288 stays out of
    // sight and out of the Tab order.
    SetOuterHeight(options_.paramCount > 0 ? OuterHeightTall : OuterHeightShort);
    NewBoard();
}

void TForm1::ConnectHandlers() {
    using Handler = void (TForm1::*)();
    // Static, because the lambda below reads the table on clicks long after this function has
    // returned. Column 1 is entry 0.
    static constexpr std::array<Handler, Columns> ColumnHandlers = {
        &TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click,
        &TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click};
    for (int col = 1; col <= Columns; ++col) {
        connect(columnButtons_[col - 1], &QPushButton::clicked, this, ColumnHandlers[col - 1]);
    }
    // Every cell of a column is a click on the column.
    connect(board_, &BoardView::columnPicked, this,
            [this](int col) { (this->*ColumnHandlers[col - 1])(); });
    connect(startButton_, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(settingsButton_, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(infoButton_, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(foldButton_, &QPushButton::clicked, this, &TForm1::Button11Click);
}

// Read from the panel at each call and not kept, so RunTurns sees a mode switched during a pause.
int TForm1::ModeOf(Side side) const {
    return panel_->mode(side);
}
