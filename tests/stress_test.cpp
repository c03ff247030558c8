// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window under thousands of random events: clicks, double-clicks,
// keys, Ctrl+Z, Start, the side panel, modes and strengths, some of them in
// the computer's pause. After every event the board, the pictures, the score
// and the buttons must still agree with each other and with the games the
// test saw end. A failing run is cut down to a short list of events that
// still fails, printed so that it can be replayed.
//
// STAPELINO_STRESS_EVENTS (events per seed) and STAPELINO_STRESS_SEED (one
// seed instead of the usual three) make a long run; STAPELINO_STRESS_REPLAY
// plays a printed list instead, with the seed of STAPELINO_STRESS_SEED.
#include "stress_events.h"

#include "app/analysis_controller.h"
#include "app/tform1.h"
#include "game/fours.h"
#include "solver/opening_database.h"
#include "ui/analysis_window.h"
#include "ui/board_view.h"
#include "ui/cell_pictures.h"
#include "ui/position_board.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

using namespace stapelino;
using stress::Action;
using stress::Event;
using stress::Scenario;

namespace {

// The computer's pause in ticks of the test's clock, which moves one tick
// per reading: each pause waits once in an event loop, for about a
// millisecond, and the events queued before it run there.
constexpr uint32_t PauseTicks = 2;
// The clock starts just below its wrap to 0, which the pause must survive.
constexpr uint32_t ClockStart = 0xFFFFFF00u;

constexpr uint64_t CiSeeds[] = {1, 2, 3};
constexpr size_t CiEvents = 1500;

// The check that failed and what it saw.
struct Failure {
    size_t index = 0;   // of the event after which it failed
    size_t through = 0; // of the last event done by then; a queued event runs later
    std::string check;
    std::string detail;
};

// What a run did, to show that it reached what it is meant to reach.
struct Tally {
    size_t events = 0;
    size_t pauses = 0;    // computer moves, each after a pause
    size_t inPause = 0;   // queued events that ran inside the computer's pause
    size_t takenBack = 0; // moves taken back by Ctrl+Z
    int games = 0;        // started
    int redWins = 0;
    int blueWins = 0;
    int draws = 0;
};

uint64_t environmentNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Clicks on pictures, which take no mouse button, make Qt warn once per
// press, and the offscreen platform warns at every change of the window's
// width; thousands of these would bury whatever else is said.
QtMessageHandler previousHandler = nullptr;
void quietAboutUnacceptedClicks(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (message.contains(QStringLiteral("not accepted by receiving widget")) ||
        message.contains(QStringLiteral("does not support propagateSizeHints"))) {
        return;
    }
    previousHandler(type, context, message);
}

int piecesOn(const Board& board) {
    int count = 0;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            count += board.at(col, row) != Empty;
        }
    }
    return count;
}

int countOf(const Board& board, uint8_t piece) {
    int count = 0;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const uint8_t code = board.at(col, row);
            count += code == piece || code == piece + DimOffset;
        }
    }
    return count;
}

// The lines of four of one colour, found on the board with every piece in
// full colour again.
bool foursOf(const Board& board, uint8_t piece, Board& lines) {
    Board alone;
    for (int col = 1; col <= Columns; ++col) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            const uint8_t code = board.at(col, row);
            if (code == piece || code == piece + DimOffset) {
                alone.set(col, row, piece);
            }
        }
    }
    lines.clear();
    return markFours(alone, lines, 1) != Empty;
}

std::string boardText(const Board& board) {
    std::string text;
    for (int row = TopRow; row <= BottomRow; ++row) {
        text += "\n    ";
        for (int col = 1; col <= Columns; ++col) {
            text += ".xoXO"[board.at(col, row) < 5 ? board.at(col, row) : 0];
        }
    }
    return text;
}

const char* resultName(GameResult result) {
    switch (result) {
    case GameResult::Running:
        return "running";
    case GameResult::RedWon:
        return "red won";
    case GameResult::BlueWon:
        return "blue won";
    case GameResult::Draw:
        return "draw";
    }
    return "?";
}

// One window, the events done to it, and the test's own account of the
// games: which one runs, how the finished ones ended, what their boards hold.
class WindowRun {
  public:
    explicit WindowRun(const Scenario& scenario) {
        FormOptions options;
        options.paramCount = scenario.tall ? 1 : 0;
        options.seed = scenario.seed;
        options.pauseMs = PauseTicks;
        options.analysisDatabase = std::string(); // the built-in one, whatever the machine holds
        options.tickCount = [this] { return ClockStart + clockReadings_++; };
        form_ = std::make_unique<TForm1>(std::move(options));
        for (int n = 1; n <= 11; ++n) {
            buttons_[n] = find<QPushButton>(QStringLiteral("Button%1").arg(n));
        }
        for (int n = 1; n <= Columns * Rows; ++n) {
            cells_[n] = find<QLabel>(QStringLiteral("Image%1").arg(n));
        }
        redScore_ = find<QLabel>(QStringLiteral("Label1"));
        blueScore_ = find<QLabel>(QStringLiteral("Label2"));
        modeLists_ = {find<QComboBox>(QStringLiteral("ComboBox1")),
                      find<QComboBox>(QStringLiteral("ComboBox2"))};
        sliders_ = {find<QSlider>(QStringLiteral("TrackBar1")),
                    find<QSlider>(QStringLiteral("TrackBar2"))};
        for (int n = 0; n < CellPictureCount; ++n) {
            pictureOfKey_[form_->pictures()[static_cast<Picture>(n)].cacheKey()] = n;
        }
        // The keys 1 to 7 reach the window only while it is active.
        form_->show();
        QApplication::setActiveWindow(form_.get());
        if (!QTest::qWaitForWindowActive(form_.get())) {
            fail(0, "window", "the window did not become active");
        }
    }

    // Does the events one after another, each queued one posted before the
    // next that is not, and checks after each. Stops at the first failure.
    std::optional<Failure> play(const std::vector<Event>& events) {
        for (size_t i = 0; i < events.size() && !failure_; ++i) {
            current_ = i;
            const Event& event = events[i];
            if (event.inPause) {
                ++queued_;
                QMetaObject::invokeMethod(
                    form_.get(),
                    [this, event, i] {
                        --queued_;
                        if (failure_) {
                            return;
                        }
                        const bool inPause = form_->busy();
                        tally_.inPause += inPause;
                        const Board before = form_->match().board();
                        const std::optional<Cell> marker = form_->marker();
                        performAndCountMoves(event, i);
                        // The computer's move was chosen before its pause:
                        // nothing a person does in the pause moves a piece
                        // or the proposal.
                        if (inPause &&
                            (form_->match().board() != before || form_->marker() != marker)) {
                            fail(i, "pause",
                                 "the event changed the board or the proposal "
                                 "during the computer's pause");
                        }
                        check(i, false);
                    },
                    Qt::QueuedConnection);
                continue;
            }
            performAndCountMoves(event, i);
            check(i, false);
            // Whatever is still queued runs now, as it would once the window
            // waits for the next event.
            for (int turn = 0; queued_ > 0 && turn < 100; ++turn) {
                QCoreApplication::processEvents();
            }
            check(i, true);
        }
        for (int turn = 0; queued_ > 0 && turn < 100; ++turn) {
            QCoreApplication::processEvents();
        }
        if (!failure_ && !events.empty()) {
            check(events.size() - 1, true);
        }
        tally_.events = events.size();
        tally_.pauses = clockReadings_ / (PauseTicks + 1);
        return failure_;
    }

    const Tally& tally() const { return tally_; }

  private:
    template <typename Control> Control* find(const QString& name) {
        auto* control = form_->findChild<Control*>(name);
        if (control == nullptr) {
            fail(0, "window", "no control named " + name.toStdString());
        }
        return control;
    }

    void fail(size_t index, const std::string& check, const std::string& detail) {
        if (!failure_) {
            failure_ = Failure{index, current_, check, detail};
        }
    }

    // Where a key goes: to the control with the keyboard focus.
    QWidget* keyTarget() const {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && form_->isAncestorOf(focused) ? focused : form_.get();
    }

    static void doubleClick(QWidget* widget) {
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
        secondHalf(widget);
    }
    // The second press of a double-click arrives as a press and a
    // double-click event, then its release.
    static void secondHalf(QWidget* widget) {
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseDClick(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
    }

    // A click, a key or a double-click is at most one person's move. Every
    // other piece that comes down during the event is a computer move, each
    // after its pause. The test keeps its own account of who made which move
    // since Start, and checks Ctrl+Z against it.
    void performAndCountMoves(const Event& e, size_t index) {
        const int gamesBefore = tally_.games;
        const Board before = form_->match().board();
        const uint32_t readingsBefore = clockReadings_;
        const bool runningBefore = running_;
        const bool pauseBefore = form_->busy();
        // Where the diagnostic box has the keys, Ctrl+Z acts on its text.
        const bool keyToText = qobject_cast<QPlainTextEdit*>(keyTarget()) != nullptr;
        perform(e);
        const Board& after = form_->match().board();
        const int computerMoves =
            static_cast<int>((clockReadings_ - readingsBefore) / (PauseTicks + 1));
        const bool newGame = tally_.games != gamesBefore;
        Board base = newGame ? Board{} : before;
        const int added = piecesOn(after) - piecesOn(base);
        int allowed = 0;
        switch (e.action) {
        case Action::ClickColumn:
        case Action::DoubleClickColumn:
        case Action::ClickCell:
        case Action::DoubleClickCell:
        case Action::SecondHalfCell:
        case Action::Key:
            allowed = 1;
            break;
        default:
            break;
        }
        if (added - computerMoves > allowed) {
            fail(index, "moves per event",
                 std::to_string(added) + " pieces came down, " + std::to_string(computerMoves) +
                     " of them the computer's, for an event that plays at most " +
                     std::to_string(allowed));
            return;
        }
        if (e.action == Action::TakeBack && runningBefore && !pauseBefore && !keyToText) {
            takeBackFrom(base);
            // What stays is as it was; after it only the computer may have
            // moved again.
            for (int col = 1; col <= Columns; ++col) {
                for (int row = TopRow; row <= BottomRow; ++row) {
                    const uint8_t was = base.at(col, row);
                    const uint8_t now = after.at(col, row);
                    if (was != Empty && (now == Empty || (now - 1) % 2 != (was - 1) % 2)) {
                        fail(index, "take-back",
                             "column " + std::to_string(col) + ", row " + std::to_string(row) +
                                 " should still hold its piece:" + boardText(after));
                        return;
                    }
                }
            }
            if (piecesOn(after) - piecesOn(base) != computerMoves) {
                fail(index, "take-back",
                     "the board is not the game before the last move of a person, plus " +
                         std::to_string(computerMoves) + " computer moves:" + boardText(after));
                return;
            }
            seen_ = after; // the pieces taken back may go
        }
        if (!running_) {
            return;
        }
        // The moves of this event: the person's first, in the column of the
        // event, then the computer's.
        MoveGroup group;
        if (added - computerMoves == 1 && e.col >= 1 && e.col <= Columns && base.isOpen(e.col)) {
            group.person = Cell{e.col, base.landingRow(e.col)};
        }
        for (int col = 1; col <= Columns; ++col) {
            for (int row = TopRow; row <= BottomRow; ++row) {
                const Cell cell{col, row};
                if (base.at(col, row) == Empty && after.at(col, row) != Empty &&
                    group.person != cell) {
                    group.computer.push_back(cell);
                }
            }
        }
        if (group.person || !group.computer.empty()) {
            groups_.push_back(std::move(group));
        }
    }

    // Takes out of `base` what Ctrl+Z must take back: the last move of a
    // person since Start and every computer move after it; nothing when no
    // person has moved since Start.
    void takeBackFrom(Board& base) {
        const auto person = std::find_if(groups_.rbegin(), groups_.rend(),
                                         [](const MoveGroup& g) { return g.person.has_value(); });
        if (person == groups_.rend()) {
            return;
        }
        const auto first = std::prev(person.base());
        for (auto g = first; g != groups_.end(); ++g) {
            if (g->person) {
                base.set(g->person->col, g->person->row, Empty);
                ++tally_.takenBack;
            }
            for (const Cell& cell : g->computer) {
                base.set(cell.col, cell.row, Empty);
                ++tally_.takenBack;
            }
        }
        groups_.erase(first, groups_.end());
    }

    void perform(const Event& e) {
        const bool onCell = e.action == Action::ClickCell || e.action == Action::DoubleClickCell ||
                            e.action == Action::SecondHalfCell;
        QLabel* cell = onCell ? cells_[imageNumberOf({e.col, e.row})] : nullptr;
        switch (e.action) {
        case Action::ClickColumn:
            QTest::mouseClick(buttons_[e.col], Qt::LeftButton);
            break;
        case Action::DoubleClickColumn:
            doubleClick(buttons_[e.col]);
            break;
        case Action::ClickCell:
            QTest::mouseClick(cell, Qt::LeftButton);
            break;
        case Action::DoubleClickCell:
            doubleClick(cell);
            break;
        case Action::SecondHalfCell:
            secondHalf(cell);
            break;
        case Action::Key:
            QTest::keyClick(keyTarget(), static_cast<Qt::Key>(Qt::Key_0 + e.col));
            break;
        case Action::Tab:
            QTest::keyClick(keyTarget(), Qt::Key_Tab);
            break;
        case Action::Backtab:
            QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Action::Start:
            if (buttons_[8]->isEnabled()) {
                // A game begins with this click, on an empty board; the
                // checks made during its pauses count on it.
                running_ = true;
                ++tally_.games;
                seen_.clear();
                groups_.clear();
            }
            QTest::mouseClick(buttons_[8], Qt::LeftButton);
            break;
        case Action::Settings:
        case Action::Info:
        case Action::Fold: {
            const int n = e.action == Action::Settings ? 9 : e.action == Action::Info ? 10 : 11;
            QTest::mouseClick(buttons_[n], Qt::LeftButton);
            break;
        }
        case Action::Mode:
            modeLists_[e.col - 1]->setCurrentIndex(e.row);
            break;
        case Action::Strength:
            sliders_[e.col - 1]->setValue(e.row);
            break;
        case Action::TakeBack:
            // Events queued for a pause may be checked while it runs.
            takingBack_ = true;
            QTest::keyClick(keyTarget(), Qt::Key_Z, Qt::ControlModifier);
            takingBack_ = false;
            break;
        case Action::Analysis:
            QTest::keyClick(keyTarget(), Qt::Key_F3);
            // The person goes back to the game window, whose keys the next
            // events use; the window system may still activate the analysis
            // window after this, which the request behind it undoes.
            QApplication::setActiveWindow(form_.get());
            form_->activateWindow();
            break;
        case Action::LookBack:
            if (form_->analysis() != nullptr && form_->analysis()->isOpen()) {
                const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
                QTest::keyClick(form_->analysis()->window(), keys[e.col]);
                QApplication::setActiveWindow(form_.get());
                form_->activateWindow();
            }
            break;
        }
    }

    // After a game the test saw end: the result must be what the board shows.
    void judgeFinishedGame(size_t index, const Board& board, GameResult result) {
        Board redLines;
        Board blueLines;
        const bool redFour = foursOf(board, RedPiece, redLines);
        const bool blueFour = foursOf(board, BluePiece, blueLines);
        const Board* winning = nullptr;
        switch (result) {
        case GameResult::RedWon:
            winning = redFour && !blueFour ? &redLines : nullptr;
            ++tally_.redWins;
            break;
        case GameResult::BlueWon:
            winning = blueFour && !redFour ? &blueLines : nullptr;
            ++tally_.blueWins;
            break;
        case GameResult::Draw:
            // No line at all: every piece dimmed.
            winning = !redFour && !blueFour && board.isFull() ? &redLines : nullptr;
            ++tally_.draws;
            break;
        case GameResult::Running:
            break;
        }
        if (winning == nullptr) {
            fail(index, "result",
                 std::string("the board does not show ") + resultName(result) + ":" +
                     boardText(board));
            return;
        }
        // Only the winning lines stay in full colour.
        for (int col = 1; col <= Columns; ++col) {
            for (int row = TopRow; row <= BottomRow; ++row) {
                const uint8_t code = board.at(col, row);
                const bool fullColour = code == RedPiece || code == BluePiece;
                if (fullColour != (winning->at(col, row) != Empty)) {
                    fail(index, "finished board",
                         "only the winning lines may stay in full colour:" + boardText(board));
                    return;
                }
            }
        }
    }

    void check(size_t index, bool settled) {
        if (failure_) {
            return;
        }
        const Match& match = form_->match();
        const Board& board = match.board();
        const GameResult result = match.result();
        auto failHere = [&](const std::string& check, const std::string& detail) {
            fail(index, check, detail + boardText(board));
        };

        // The test's account of the games.
        if (running_ && result != GameResult::Running) {
            running_ = false;
            lastResult_ = result;
            finished_ = board;
            judgeFinishedGame(index, board, result);
        }
        if (!running_ && (result != lastResult_ || board != finished_)) {
            return failHere("no game runs",
                            std::string("board or result changed while no game runs; result ") +
                                resultName(result));
        }
        if (buttons_[8]->isEnabled() == running_) {
            return failHere("Start", running_ ? "Start is enabled while a game runs"
                                              : "Start is disabled while no game runs");
        }

        for (int col = 1; col <= Columns; ++col) {
            for (int row = TopRow; row < BottomRow; ++row) {
                if (board.at(col, row) != Empty && board.at(col, row + 1) == Empty) {
                    return failHere("gravity", "a piece floats in column " + std::to_string(col));
                }
            }
        }
        const int red = countOf(board, RedPiece);
        const int blue = countOf(board, BluePiece);
        if (std::abs(red - blue) > 1) {
            return failHere("counts",
                            "red " + std::to_string(red) + ", blue " + std::to_string(blue));
        }
        if (running_) {
            Board lines;
            for (int col = 1; col <= Columns; ++col) {
                for (int row = TopRow; row <= BottomRow; ++row) {
                    const uint8_t code = board.at(col, row);
                    if (code > BluePiece) {
                        return failHere("running board",
                                        "code " + std::to_string(code) + " during a game");
                    }
                    // A piece, once down, stays as it is until the next
                    // game, or until Ctrl+Z takes it back.
                    if (seen_.at(col, row) != Empty && seen_.at(col, row) != code &&
                        !(takingBack_ && code == Empty)) {
                        return failHere("pieces stay", "a piece changed during a game");
                    }
                }
            }
            if (markFours(board, lines, 1) != Empty) {
                return failHere("running board", "a line of four while the game runs");
            }
            seen_ = board;
        }

        const int expectedRed = tally_.redWins;
        const int expectedBlue = tally_.blueWins;
        if (match.redWins() != expectedRed || match.blueWins() != expectedBlue ||
            redScore_->text() != QString::number(expectedRed) ||
            blueScore_->text() != QString::number(expectedBlue)) {
            return failHere("score", "games won " + std::to_string(expectedRed) + ":" +
                                         std::to_string(expectedBlue) + ", match " +
                                         std::to_string(match.redWins()) + ":" +
                                         std::to_string(match.blueWins()) + ", labels " +
                                         redScore_->text().toStdString() + ":" +
                                         blueScore_->text().toStdString());
        }

        const std::optional<Cell> marker = form_->marker();
        if (marker && (!running_ || !Board::onBoard(marker->col, marker->row) ||
                       !board.isLandingCell(marker->col, marker->row))) {
            return failHere("marker", "proposal marker on column " + std::to_string(marker->col) +
                                          ", row " + std::to_string(marker->row));
        }
        for (int col = 1; col <= Columns; ++col) {
            for (int row = TopRow; row <= BottomRow; ++row) {
                const bool isMarker = marker && *marker == Cell{col, row};
                const int expected = isMarker ? static_cast<int>(piecePicture(match.toMove(), true))
                                              : board.at(col, row);
                const auto shown =
                    pictureOfKey_.find(cells_[imageNumberOf({col, row})]->pixmap().cacheKey());
                const int picture = shown == pictureOfKey_.end() ? -1 : shown->second;
                if (picture != expected) {
                    return failHere("pictures", "column " + std::to_string(col) + ", row " +
                                                    std::to_string(row) + " shows picture " +
                                                    std::to_string(picture) + ", expected " +
                                                    std::to_string(expected));
                }
            }
        }

        if (const std::string stale = analysisProblem(); !stale.empty()) {
            return failHere("analysis", stale);
        }

        if (settled && (form_->busy() || queued_ > 0)) {
            return failHere("pause", form_->busy() ? "a pause still runs after the event"
                                                   : "queued events never ran");
        }
    }

    // What is wrong with the open analysis window: it must follow the
    // board's position, and early in a game, where the database holds
    // every column's exact value, each value it shows must be that one.
    std::string analysisProblem() const {
        const AnalysisController* analysis = form_->analysis();
        if (analysis == nullptr || !analysis->isOpen()) {
            return {};
        }
        std::string moves;
        for (const PlayedMove& move : form_->match().moves()) {
            moves += static_cast<char>('0' + move.col);
        }
        const bool over = form_->match().result() != GameResult::Running;
        if (analysis->moves() != moves || analysis->gameOver() != over) {
            return "the analysis shows the moves \"" + analysis->moves() + "\", the board \"" +
                   moves + "\"";
        }
        // The position shown, live or looked back at, is one of the game's,
        // and every value shown is that position's.
        const std::string shown = analysis->shownMoves();
        if (moves.compare(0, shown.size(), shown) != 0) {
            return "the analysis shows \"" + shown + "\", not a position of the game \"" + moves +
                   "\"";
        }
        int drawn = 0;
        const Board& small = analysis->window()->board()->board();
        for (int col = 1; col <= Columns; ++col) {
            for (int row = TopRow; row <= BottomRow; ++row) {
                drawn += small.at(col, row) != Empty;
            }
        }
        if (drawn != static_cast<int>(shown.size())) {
            return "the analysis draws " + std::to_string(drawn) + " pieces for \"" + shown + "\"";
        }
        if (over && !analysis->lookingBack()) {
            return analysis->window()->columnsShown() ? "values shown after the game" : "";
        }
        const std::optional<solver::Position> pos = solver::Position::fromMoves(shown);
        const solver::OpeningDatabase& database = solver::OpeningDatabase::builtIn();
        for (int col = 0; pos && col < Columns; ++col) {
            const ColumnAnswer& answer = analysis->answers()[col];
            if (answer.full != !pos->canPlay(col)) {
                return "column " + std::to_string(col + 1) + " is shown full or open wrongly";
            }
            if (answer.full || !answer.value || pos->isWinningMove(col)) {
                continue;
            }
            solver::Position child = *pos;
            child.play(col);
            if (const std::optional<solver::Score> score = database.exactScore(child);
                score && solver::columnValueOfScore(-*score, pos->moveCount()) != *answer.value) {
                return "column " + std::to_string(col + 1) + " shows " +
                       columnShort(answer, pos->moveCount()).toStdString() +
                       ", not the value of the position shown";
            }
        }
        return {};
    }

    std::unique_ptr<TForm1> form_;
    std::array<QPushButton*, 12> buttons_{};
    std::array<QLabel*, Columns * Rows + 1> cells_{};
    QLabel* redScore_ = nullptr;
    QLabel* blueScore_ = nullptr;
    std::array<QComboBox*, 2> modeLists_{};
    std::array<QSlider*, 2> sliders_{};
    std::map<qint64, int> pictureOfKey_;

    bool running_ = false;
    GameResult lastResult_ = GameResult::Running;
    Board finished_;
    Board seen_;
    // The moves of the running game, one group per event that placed any.
    struct MoveGroup {
        std::optional<Cell> person;
        std::vector<Cell> computer;
    };
    std::vector<MoveGroup> groups_;
    bool takingBack_ = false; // Ctrl+Z is under way
    int queued_ = 0;
    size_t current_ = 0; // the event being done
    uint32_t clockReadings_ = 0;
    Tally tally_;
    std::optional<Failure> failure_;
};

std::optional<Failure> playOnFreshWindow(const Scenario& scenario, Tally* tally = nullptr) {
    WindowRun run(scenario);
    std::optional<Failure> failure = run.play(scenario.events);
    if (tally != nullptr) {
        *tally = run.tally();
    }
    return failure;
}

// The failure as a person replays it: the seed, the window, and the shortest
// list of events found that fails the same check.
std::string report(const Scenario& scenario, const Failure& failure) {
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::seconds(environmentNumber("STAPELINO_STRESS_SHRINK_SECONDS", 60));
    Scenario shortest = scenario;
    shortest.events = stress::shrink(
        {scenario.events.begin(),
         scenario.events.begin() + static_cast<std::ptrdiff_t>(failure.through) + 1},
        [&](const std::vector<Event>& events) -> std::optional<size_t> {
            Scenario candidate = scenario;
            candidate.events = events;
            const std::optional<Failure> f = playOnFreshWindow(candidate);
            return f && f->check == failure.check ? std::optional(f->through) : std::nullopt;
        },
        deadline);
    const std::optional<Failure> last = playOnFreshWindow(shortest);

    std::ostringstream out;
    out << "seed " << scenario.seed << ", " << (scenario.tall ? "tall" : "short")
        << " window: check '" << failure.check << "' failed after event " << failure.index + 1
        << " (done while event " << failure.through + 1 << " was) of " << scenario.events.size()
        << ": " << failure.detail << "\n"
        << "Shortest failing list found, " << shortest.events.size() << " events";
    out << (last ? " (fails with: " + last->detail + ")" : " (passed when played once more)");
    out << ":\n";
    for (size_t i = 0; i < shortest.events.size(); ++i) {
        out << "  " << i + 1 << ". " << describe(shortest.events[i]) << "\n";
    }
    out << "Replay: STAPELINO_STRESS_SEED=" << scenario.seed << " STAPELINO_STRESS_REPLAY=\""
        << lineOf(shortest) << "\" stress_tests\n";
    return out.str();
}

} // namespace

class StressTest : public ::testing::Test {
  protected:
    void SetUp() override { previousHandler = qInstallMessageHandler(quietAboutUnacceptedClicks); }
    void TearDown() override { qInstallMessageHandler(previousHandler); }
};

TEST_F(StressTest, RandomEventsKeepBoardPicturesScoreAndButtonsConsistent) {
    const uint64_t seedGiven = environmentNumber("STAPELINO_STRESS_SEED", 0);
    if (const char* line = std::getenv("STAPELINO_STRESS_REPLAY")) {
        const std::optional<Scenario> scenario = stress::parse(seedGiven, line);
        ASSERT_TRUE(scenario) << "not a list of events: " << line;
        const std::optional<Failure> failure = playOnFreshWindow(*scenario);
        ASSERT_FALSE(failure) << "check '" << failure->check << "' failed after event "
                              << failure->index + 1 << ": " << failure->detail;
        return;
    }
    std::vector<uint64_t> seeds(std::begin(CiSeeds), std::end(CiSeeds));
    if (std::getenv("STAPELINO_STRESS_SEED") != nullptr) {
        seeds = {seedGiven};
    }
    const size_t count = environmentNumber("STAPELINO_STRESS_EVENTS", CiEvents);
    for (const uint64_t seed : seeds) {
        const Scenario scenario = stress::generate(seed, count);
        Tally tally;
        const std::optional<Failure> failure = playOnFreshWindow(scenario, &tally);
        std::cout << "seed " << seed << (scenario.tall ? " (tall)" : " (short)") << ": "
                  << tally.events << " events, " << tally.pauses << " computer moves, "
                  << tally.inPause << " events in a pause, " << tally.takenBack
                  << " moves taken back, " << tally.games << " games (red " << tally.redWins
                  << ", blue " << tally.blueWins << ", drawn " << tally.draws << ")" << std::endl;
        if (failure) {
            ADD_FAILURE() << report(scenario, *failure);
            continue;
        }
        // A run that never reached a pause or the end of a game proves little.
        EXPECT_GT(tally.inPause, 0U) << "seed " << seed;
        EXPECT_GT(tally.takenBack, 0U) << "seed " << seed;
        EXPECT_GT(tally.redWins + tally.blueWins + tally.draws, 0) << "seed " << seed;
    }
}

TEST(StressEvents, PrintedListsReadBackAsTheSameEvents) {
    for (const uint64_t seed : {1, 2, 99}) {
        const Scenario scenario = stress::generate(seed, 3000);
        const std::optional<Scenario> read = stress::parse(seed, lineOf(scenario));
        ASSERT_TRUE(read) << "seed " << seed;
        EXPECT_EQ(read->tall, scenario.tall);
        EXPECT_TRUE(read->events == scenario.events) << "seed " << seed;
    }
    for (const char* wrong : {"", "wide b1", "short b8", "short c3.7", "short mr3", "short q"}) {
        EXPECT_FALSE(stress::parse(1, wrong)) << wrong;
    }
}

TEST(StressEvents, ShrinkingFindsTheEventsAFaultNeeds) {
    // A fault that needs a mode change to red's "Automatik Ein" and, some
    // time later, a click on column 4, both done at once rather than queued.
    auto failsAt = [](const std::vector<Event>& events) -> std::optional<size_t> {
        bool automatic = false;
        for (size_t i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            automatic =
                automatic || (e.action == Action::Mode && e.col == 1 && e.row == 2 && !e.inPause);
            if (automatic && e.action == Action::ClickColumn && e.col == 4 && !e.inPause) {
                return i;
            }
        }
        return std::nullopt;
    };
    std::vector<Event> events = stress::generate(5, 2000).events;
    // Make sure the fault is present, late in the list.
    events.insert(events.begin() + 100, Event{Action::Mode, 1, 2, false});
    events.push_back(Event{Action::ClickColumn, 4, 0, false});
    const std::vector<Event> shortest = stress::shrink(
        events, failsAt, std::chrono::steady_clock::now() + std::chrono::seconds(30));
    EXPECT_EQ(shortest, (std::vector<Event>{{Action::Mode, 1, 2, false},
                                            {Action::ClickColumn, 4, 0, false}}));
}
