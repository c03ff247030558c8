#pragma once

#include "game/board.h"
#include "game/match_flow.h"
#include "game/random.h"
#include "ui/pictures.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QEventLoop;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace stapelino {
class CellLabel;
}

// What a window is made with. The program passes the argument count; tests
// also fix the seed, the clock and the length of the pause.
struct FormOptions {
    int paramCount = 0;                  // command-line arguments the program was given
    std::optional<uint64_t> seed;        // empty: seed from the clock
    std::function<uint32_t()> tickCount; // empty: monotonic milliseconds, wrapping at 2^32
    uint32_t pauseMs = stapelino::PauseMs;
};

// The one window of the game. It owns the controls and the state of the
// match and hands every rule to the game and computer-player code; its
// methods keep the names the rest of the team knows them by.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(FormOptions options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, numbered as in the layout; index 0 is unused.
    std::array<stapelino::CellLabel*, 47> Image{};
    std::array<QPushButton*, 12> Button{};
    std::array<QLabel*, 15> Label{};
    std::array<QFrame*, 5> Bevel{};
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // The match.
    stapelino::Board Board;
    stapelino::Board WinMask;
    uint8_t GameResult = 0;
    uint8_t CurrentPlayer = 0;
    uint8_t StartingPlayer = 0;
    uint8_t PlayColumn = 0;
    uint8_t ClickedColumn = 0;
    int32_t RedWins = 0;
    int32_t BlueWins = 0;
    bool Busy = false;

    // Drawing and the side panel.
    bool PanelOpen = false;
    uint8_t DrawCol = 0;
    uint8_t DrawRow = 0;
    uint8_t DrawPic = 0;
    uint8_t MarkerCol = 0;
    uint8_t MarkerRow = 0;
    const QPixmap* CurrentPic = nullptr;
    std::array<QPixmap, stapelino::CellPictureCount> Pics;

    // The outer window size the layout is made for (see form_layout.cpp).
    int OuterWidth() const { return outerWidth_; }
    int OuterHeight() const { return outerHeight_; }

    // Board and moves.
    void NewBoard();
    void DropPiece();

    // Match flow.
    void Button1Click() { ColumnHandler(1); }
    void Button2Click() { ColumnHandler(2); }
    void Button3Click() { ColumnHandler(3); }
    void Button4Click() { ColumnHandler(4); }
    void Button5Click() { ColumnHandler(5); }
    void Button6Click() { ColumnHandler(6); }
    void Button7Click() { ColumnHandler(7); }
    void ColumnClicked();
    void Button8Click();
    void RunTurns();
    void PauseMove();

    // The computer player and its log.
    void ChooseMove();
    void AppendLogLine(const std::string& line);

    // Cell drawing.
    void DrawCell();
    void ClearCells();
    void DrawPiece();
    void ShowMarker();
    void HideMarker();
    void ShowTurn();

    // Side panel.
    void HideSideViews();
    void ShowPictureView();
    void ShowSettingsView();
    void ShowInfoView();
    void Button9Click() { ShowSettingsView(); }
    void Button10Click() { ShowInfoView(); }
    void CollapseSidePanel();
    void RestoreSidePanel();
    void Button11Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void CreateControls();
    void ConnectHandlers();
    void SetOuterWidth(int width);
    void SetOuterHeight(int height);
    void ColumnHandler(int column);
    int ModeOf(uint8_t side) const;

    FormOptions options_;
    std::vector<std::pair<QWidget*, int>> rightAnchored_; // control, x in the full-width layout
    stapelino::Random rng_{0};
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    bool centred_ = false;
    bool closing_ = false;            // the window was closed: no further move is played
    QEventLoop* pauseLoop_ = nullptr; // the wait of the pause under way, if any
};
