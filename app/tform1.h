// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/match.h"
#include "game/match_flow.h"
#include "game/random.h"
#include "game/side.h"
#include "ui/board_view.h"
#include "ui/cell_pictures.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEventLoop;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace stapelino {
class AnalysisController;
class CellLabel;
class ManualWindow;
class SidePanel;
enum class SideView;
} // namespace stapelino

// What a window is made with. The program passes the argument count; tests
// also fix the random numbers, the clock and the length of the pause.
struct FormOptions {
    int paramCount = 0;                              // command-line arguments the program was given
    std::optional<uint64_t> seed;                    // empty: seed from the clock
    std::shared_ptr<stapelino::RandomSource> random; // when set, used instead of a seeded generator
    std::function<uint32_t()> tickCount; // empty: monotonic milliseconds, wrapping at 2^32
    uint32_t pauseMs = stapelino::PauseMs;
    // The deeper opening database the analysis window reads when first
    // opened; empty: the built-in one only. Unset: the default place.
    std::optional<std::string> analysisDatabase;
};

// The one window of the game. It wires the board and the side panel to the
// match and the computer player and holds no rule of its own; its handlers
// keep the names the rest of the team knows them by.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(FormOptions options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // What the window shows, for tests and tools.
    const stapelino::Match& match() const { return match_; }
    stapelino::ManualWindow* manual() const { return manual_; }           // once F1 has opened it
    stapelino::AnalysisController* analysis() const { return analysis_; } // once F3 has opened it
    bool busy() const { return busy_; }                                   // the turn loop runs
    bool panelOpen() const { return panelOpen_; } // resting state: picture view, not folded
    std::optional<stapelino::Cell> marker() const { return board_->marker(); }
    const stapelino::CellPictures& pictures() const { return pictures_; }

    // The outer window size the layout is made for (see form_layout.cpp).
    int OuterWidth() const { return outerWidth_; }
    int OuterHeight() const { return outerHeight_; }

  public slots:
    // Column k, from its button or any of its cells.
    void Button1Click() { ColumnClicked(1); }
    void Button2Click() { ColumnClicked(2); }
    void Button3Click() { ColumnClicked(3); }
    void Button4Click() { ColumnClicked(4); }
    void Button5Click() { ColumnClicked(5); }
    void Button6Click() { ColumnClicked(6); }
    void Button7Click() { ColumnClicked(7); }
    void Button8Click();                        // Start
    void Button9Click() { ShowSettingsView(); } // "Set"
    void Button10Click() { ShowInfoView(); }    // "I"
    void Button11Click();                       // fold or unfold the side panel

    // Keys (see CreateShortcuts).
    void TakeBackMove(); // Ctrl+Z
    void ShowManual();   // F1
    void ShowAnalysis(); // F3, Ctrl+H: opens the analysis window, or closes it

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Creation and layout.
    void FormCreate();
    void CreateControls();
    void CreateShortcuts();
    // The keys of the game (1 to 7, F2, Ctrl+N, Ctrl+Z, Ctrl+Q, F3, Ctrl+H)
    // on `target`: this window, or the analysis beside it.
    void AddGameKeys(QWidget* target);
    void ConnectHandlers();
    void SetOuterWidth(int width);
    void SetOuterHeight(int height);

    // Board and moves.
    void NewBoard();
    void DropPiece(int col, stapelino::Mover mover);
    void ShowTurn();
    void ShowScore();
    void AnnounceResult(stapelino::GameResult result);
    void Announce(const QString& text); // to a screen reader, at once
    void FollowAnalysis();              // hands the board's position to the analysis

    // Match flow.
    void ColumnClicked(int col);
    void RunTurns();
    void PauseMove();
    int ModeOf(stapelino::Side side) const;

    // The computer player: its choice for the side to move, logged.
    stapelino::Cell ChooseMove();
    void AppendLogLine(const std::string& line);

    // Side panel.
    void HideSideViews();
    void ShowPictureView();
    void ShowSettingsView();
    void ShowInfoView();
    void CollapseSidePanel();
    void RestoreSidePanel();
    void ShowSideView(stapelino::SideView view);
    QWidget* NextFocusAfter(QWidget* control) const;

    FormOptions options_;
    std::shared_ptr<stapelino::RandomSource> rng_;
    stapelino::CellPictures pictures_;
    stapelino::Match match_;
    bool busy_ = false;
    bool panelOpen_ = false;

    // Controls, with the object names of the layout.
    stapelino::BoardView* board_ = nullptr;                        // Image1 to Image42
    std::array<QPushButton*, stapelino::Columns> columnButtons_{}; // Button1 to Button7
    stapelino::CellLabel* turnPicture_ = nullptr;                  // Image43
    QFrame* scoreFrame_ = nullptr;                                 // Bevel1
    QLabel* redScore_ = nullptr;                                   // Label1
    QLabel* blueScore_ = nullptr;                                  // Label2
    QLabel* scoreColon_ = nullptr;                                 // Label3
    QPushButton* startButton_ = nullptr;                           // Button8
    QPushButton* settingsButton_ = nullptr;                        // Button9
    QPushButton* infoButton_ = nullptr;                            // Button10
    QPushButton* foldButton_ = nullptr;                            // Button11
    stapelino::SidePanel* panel_ = nullptr;
    QPlainTextEdit* log_ = nullptr;                     // Memo1
    stapelino::ManualWindow* manual_ = nullptr;         // made when first asked for
    stapelino::AnalysisController* analysis_ = nullptr; // made when first asked for

    int outerWidth_ = 0;
    int outerHeight_ = 0;
    bool centred_ = false;
    bool closing_ = false;            // the window was closed: no further move is played
    QEventLoop* pauseLoop_ = nullptr; // the wait of the pause under way, if any
};
