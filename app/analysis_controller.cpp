// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/analysis_controller.h"

#include "app/analysis_worker.h"
#include "solver/position.h"
#include "ui/analysis_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace stapelino {

using solver::ColumnValue;
using solver::Outcome;
using solver::Position;

namespace {

// The elapsed line is redrawn this often while the worker computes.
constexpr int TickMs = 100;
// Room between the game window and the analysis beside it.
constexpr int Gap = 8;

// The board of the first `pieces` moves of the game, for the window's drawing.
Board boardOf(const GameReview& review, int pieces) {
    Board board;
    for (int number = 1; number <= pieces; ++number) {
        const int col = review.moves()[number - 1] - '0';
        board.set(col, board.landingRow(col), pieceOf(review.sideOf(number)));
    }
    return board;
}

AnalysisWindow::Tone toneOf(const ColumnAnswer& answer) {
    if (answer.full) {
        return AnalysisWindow::Tone::Full;
    }
    const std::optional<Outcome> outcome =
        answer.value ? std::optional(answer.value->outcome) : answer.outcome;
    if (!outcome) {
        return AnalysisWindow::Tone::Unknown;
    }
    return *outcome == Outcome::Win    ? AnalysisWindow::Tone::Win
           : *outcome == Outcome::Loss ? AnalysisWindow::Tone::Loss
                                       : AnalysisWindow::Tone::Draw;
}

// The graph in words: the stretches of moves after which the same side
// wins, or nobody, and the erring moves.
QString graphText(const GameReview& review) {
    QStringList parts;
    int from = 1;
    QString current;
    auto flush = [&](int to) {
        if (!current.isEmpty()) {
            parts.append(
                from == to
                    ? QStringLiteral("nach Zug %1 %2").arg(from).arg(current)
                    : QStringLiteral("nach Zug %1 bis %2 %3").arg(from).arg(to).arg(current));
        }
    };
    for (int number = 1; number <= review.moveCount(); ++number) {
        const std::optional<double> lean = review.redLean(number);
        const QString here = !lean       ? QStringLiteral("unbekannt")
                             : *lean > 0 ? QStringLiteral("gewinnt Rot")
                             : *lean < 0 ? QStringLiteral("gewinnt Blau")
                                         : QStringLiteral("Remis");
        if (here != current) {
            flush(number - 1);
            current = here;
            from = number;
        }
    }
    flush(review.moveCount());
    QStringList errors;
    for (int number = 1; number <= review.moveCount(); ++number) {
        if (erred(review.verdict(number))) {
            errors.append(QString::number(number));
        }
    }
    QString text =
        QStringLiteral("Verlauf: ") +
        (parts.isEmpty() ? QStringLiteral("noch kein Zug") : parts.join(QStringLiteral("; ")));
    if (!errors.isEmpty()) {
        text += QStringLiteral(". Fehler bei Zug ") + errors.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace

AnalysisController::AnalysisController(QWidget* game,
                                       const std::optional<std::string>& databaseName)
    : QObject(game), game_(game), window_(new AnalysisWindow(game)), thread_(new QThread(this)),
      worker_(new AnalysisWorker(databaseName)) {
    AnalysisWorker::registerTypes();
    thread_->setObjectName(QStringLiteral("Analyse"));
    worker_->moveToThread(thread_);
    connect(worker_, &AnalysisWorker::outcomeFound, this, &AnalysisController::onOutcome);
    connect(worker_, &AnalysisWorker::valueFound, this, &AnalysisController::onValue);
    connect(worker_, &AnalysisWorker::finished, this, &AnalysisController::onFinished);
    connect(worker_, &AnalysisWorker::scoreFound, this, &AnalysisController::onScore);
    connect(worker_, &AnalysisWorker::betterFound, this, &AnalysisController::onBetter);
    connect(worker_, &AnalysisWorker::notice, window_, &AnalysisWindow::showNotice);
    connect(window_, &AnalysisWindow::closed, this, &AnalysisController::onClosed);
    connect(window_, &AnalysisWindow::escapePressed, this, &AnalysisController::onEscape);
    connect(window_, &AnalysisWindow::stepRequested, this, &AnalysisController::step);
    connect(window_, &AnalysisWindow::firstRequested, this, [this] { showPast(0); });
    connect(window_, &AnalysisWindow::liveRequested, this, &AnalysisController::showLive);
    connect(window_, &AnalysisWindow::moveChosen, this, &AnalysisController::showPast);
    connect(window_, &AnalysisWindow::copyRequested, this, &AnalysisController::copy);
    renderSoon_.setSingleShot(true);
    renderSoon_.setInterval(0);
    connect(&renderSoon_, &QTimer::timeout, this, &AnalysisController::render);
    tick_.setInterval(TickMs);
    connect(&tick_, &QTimer::timeout, this,
            [this] { window_->showElapsed(elapsedLine(clock_.elapsed())); });
    thread_->start();
}

AnalysisController::~AnalysisController() {
    // First the search, which ends within milliseconds of the stop, and the
    // thread with it; then the worker, which nothing uses any more; then the
    // window, whose signals reach this object.
    stop_.request_stop();
    reviewStop_.request_stop();
    thread_->quit();
    thread_->wait();
    delete worker_;
    worker_ = nullptr;
    delete window_.data();
}

void AnalysisController::follow(const std::string& moves, bool redToMove, bool gameOver,
                                bool started) {
    const Side named = redToMove ? Side::Red : Side::Blue;
    // After a game the side named moved last; during one it is to move.
    const bool namedBegan = (moves.size() % 2 == 1) == gameOver;
    const Side first = namedBegan ? named : opponentOf(named);
    if (moves == review_.moves() && first == review_.first() && started == started_ &&
        gameOver == review_.over()) {
        return;
    }
    started_ = started;
    if (review_.follow(moves, first)) {
        dropReview();
    }
    shown_.reset(); // a new move returns to the live position
    if (isOpen()) {
        start();
        askReview();
    }
}

bool AnalysisController::isOpen() const {
    return window_->isVisible();
}

void AnalysisController::open() {
    // Beside the game window wherever it is now, not where the analysis was last.
    placeBesideGame();
    // The keys go to the analysis window, where Tab reaches the values and
    // the game's keys still play.
    window_->show();
    window_->raise();
    window_->activateWindow();
    start();
    askReview();
}

void AnalysisController::close() {
    window_->close(); // its closed signal stops the worker
}

void AnalysisController::showPast(int pieces) {
    pieces = std::clamp(pieces, 0, review_.moveCount());
    const std::optional<int> shown =
        pieces == review_.moveCount() ? std::nullopt : std::optional(pieces);
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    if (isOpen()) {
        start();
        askReview();
    }
}

void AnalysisController::step(int delta) {
    showPast(shownPieces() + delta);
}

void AnalysisController::showLive() {
    showPast(review_.moveCount());
}

QString AnalysisController::copyText() const {
    // The command reads a move list as begun by red.
    const QString moves = QString::fromStdString(shownMoves());
    return review_.first() == Side::Red ? moves : QStringLiteral("--first blue ") + moves;
}

void AnalysisController::copy() {
    QGuiApplication::clipboard()->setText(copyText());
}

std::optional<Side> AnalysisController::shownToMove() const {
    if (!started_ && review_.moveCount() == 0) {
        return std::nullopt;
    }
    return review_.toMove(shownPieces());
}

void AnalysisController::start() {
    stop_.request_stop();
    stop_ = std::stop_source();
    ++generation_;
    answers_ = {};
    outcomesComplete_ = false;
    const int pieces = shownPieces();
    // The position after a won or the last move has no values.
    computing_ = !(pieces == review_.moveCount() && review_.over());
    if (computing_) {
        const Position pos = review_.position(pieces);
        for (int col = 0; col < Position::Width; ++col) {
            answers_[col].full = !pos.canPlay(col);
        }
        clock_.start();
        tick_.start();
        QMetaObject::invokeMethod(
            worker_,
            [worker = worker_, generation = generation_, moves = shownMoves(),
             stop = stop_.get_token()] { worker->analyse(generation, moves, stop); },
            Qt::QueuedConnection);
    } else {
        tick_.stop();
    }
    render();
}

void AnalysisController::stop() {
    stop_.request_stop();
    ++generation_;
    computing_ = false;
    tick_.stop();
    dropReview();
    // The table is given back at once, on the worker's thread after its search.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->release(); }, Qt::QueuedConnection);
}

void AnalysisController::onClosed(bool hadFocus) {
    stop();
    // The keys go back to the game when its analysis had them; without a
    // window manager nobody else would give them back.
    if (hadFocus) {
        game_->activateWindow();
        game_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void AnalysisController::onEscape() {
    if (lookingBack()) {
        showLive();
    } else {
        close();
    }
}

void AnalysisController::dropReview() {
    // What was asked is no longer wanted; what is known of the moves left stays.
    reviewStop_.request_stop();
    reviewStop_ = std::stop_source();
    ++reviewGeneration_;
    reviewAsked_ = false;
}

void AnalysisController::askReview() {
    if (reviewAsked_ || !isOpen()) {
        return;
    }
    // The position whose values are searched now gets its score from them.
    const std::optional<GameReview::Want> want = review_.nextWant(computing_ ? shownPieces() : -1);
    if (!want) {
        return;
    }
    reviewAsked_ = true;
    const quint64 generation = reviewGeneration_;
    const std::stop_token stop = reviewStop_.get_token();
    if (want->kind == GameReview::Want::Score) {
        QMetaObject::invokeMethod(
            worker_,
            [worker = worker_, generation, moves = review_.moves().substr(0, want->at), stop] {
                worker->score(generation, moves, stop);
            },
            Qt::QueuedConnection);
    } else {
        const MoveVerdict verdict = review_.verdict(want->at);
        QMetaObject::invokeMethod(
            worker_,
            [worker = worker_, generation, number = want->at,
             moves = review_.moves().substr(0, want->at - 1), best = verdict.best,
             stop] { worker->columnsScoring(generation, number, moves, best, stop); },
            Qt::QueuedConnection);
    }
}

void AnalysisController::onOutcome(quint64 generation, int col, Outcome outcome) {
    if (generation != generation_) {
        return; // a position no longer shown
    }
    answers_[col].outcome = outcome;
    const bool complete = std::all_of(answers_.begin(), answers_.end(),
                                      [](const ColumnAnswer& a) { return a.full || a.outcome; });
    if (complete && !outcomesComplete_) {
        render(); // shown before it is said to be
        outcomesComplete_ = true;
        emit outcomesShown(generation);
    } else {
        renderSoon_.start();
    }
}

void AnalysisController::onValue(quint64 generation, int col, ColumnValue value) {
    if (generation != generation_) {
        return;
    }
    answers_[col].value = value;
    answers_[col].outcome = value.outcome;
    renderSoon_.start();
}

void AnalysisController::onFinished(quint64 generation) {
    if (generation != generation_) {
        return;
    }
    computing_ = false;
    tick_.stop();
    // The best column's value is the position's score: the review need not ask.
    const int pieces = shownPieces();
    if (!review_.score(pieces)) {
        const std::vector<int> best = bestColumns(answers_);
        if (!best.empty()) {
            review_.setScore(pieces,
                             solver::scoreOfColumnValue(*answers_[best.front() - 1].value, pieces));
        }
    }
    askReview();
    render();
    window_->announceValue();
    emit valuesShown(generation);
}

void AnalysisController::onScore(quint64 generation, int pieces, solver::Score score) {
    if (generation != reviewGeneration_) {
        return; // moves taken back or another game since
    }
    reviewAsked_ = false;
    review_.setScore(pieces, score);
    askReview();
    render();
    emit reviewChanged();
}

void AnalysisController::onBetter(quint64 generation, int number, std::vector<int> cols) {
    if (generation != reviewGeneration_) {
        return;
    }
    reviewAsked_ = false;
    review_.setBetter(number, std::move(cols));
    askReview();
    render();
    emit reviewChanged();
}

void AnalysisController::render() {
    renderSoon_.stop();
    const int pieces = shownPieces();
    const bool ended = pieces == review_.moveCount() && review_.over();
    const std::optional<Side> toMove = shownToMove();
    window_->showBoard(boardOf(review_, pieces), pieces == 0 ? 0 : moves()[pieces - 1] - '0');

    if (ended) {
        window_->hideColumns();
    } else {
        std::array<AnalysisWindow::Column, Columns> columns;
        const std::vector<int> best = bestColumns(answers_);
        for (int col = 0; col < Columns; ++col) {
            const ColumnAnswer& a = answers_[col];
            AnalysisWindow::Column& c = columns[col];
            c.shortForm = columnShort(a, pieces);
            c.word = columnWord(a);
            c.name = QStringLiteral("Spalte %1: %2").arg(col + 1).arg(columnWords(a, toMove));
            c.tone = toneOf(a);
            c.best = std::find(best.begin(), best.end(), col + 1) != best.end();
        }
        window_->showColumns(columns);
    }

    // After an erring move its verdict takes the headline's place, and the
    // new position's line follows beneath it, once its values come.
    const QString line = ended ? QString() : headline(toMove, answers_);
    const QString shownLine = line.isEmpty() ? QStringLiteral("\u2026") : line;
    const MoveVerdict last = pieces > 0 ? review_.verdict(pieces) : MoveVerdict{};
    if (lookingBack()) {
        window_->showHeadline(shownLine);
        window_->showDetail(
            (pieces == 0 ? QStringLiteral("Rückblick: die Stellung vor dem ersten Zug")
                         : QStringLiteral("Rückblick: die Stellung nach Zug %1").arg(pieces)) +
            QStringLiteral(" (\u2190/\u2192 blättern, Esc oder Ende: zurück zum Spiel)"));
    } else if (ended) {
        window_->showHeadline(resultLine(review_.winner()));
        window_->showDetail({});
    } else if (pieces > 0 && erred(last)) {
        window_->showHeadline(erringLine(last, pieces - 1));
        window_->showDetail(line.isEmpty() ? QString() : QStringLiteral("Jetzt: ") + line);
    } else {
        window_->showHeadline(shownLine);
        window_->showDetail(pieces > 0 ? QStringLiteral("Letzter Zug: ") + moveEntry(last)
                                       : QString());
    }
    window_->showElapsed(computing_ ? elapsedLine(clock_.elapsed()) : QString());
    renderReview();
}

void AnalysisController::renderReview() {
    QStringList entries;
    std::vector<ValueGraph::Point> points;
    for (int number = 1; number <= review_.moveCount(); ++number) {
        const MoveVerdict v = review_.verdict(number);
        entries.append(moveEntry(v));
        points.push_back({review_.redLean(number), erred(v)});
    }
    const int current = lookingBack() ? shownPieces() : 0;
    window_->showMoves(entries, current);
    window_->showGraph(std::move(points), shownPieces(), graphText(review_));

    if (!review_.over()) {
        window_->showSummary({});
        return;
    }
    if (!review_.complete()) {
        window_->showSummary(resultLine(review_.winner()) +
                             QStringLiteral(". Die Partie wird ausgewertet \u2026"));
        return;
    }
    const std::optional<int> deciding = review_.decidingMove();
    const MoveVerdict decidingVerdict = deciding ? review_.verdict(*deciding) : MoveVerdict{};
    QStringList lines;
    lines.append(resultLine(review_.winner()) + QStringLiteral(", ") +
                 decidingLine(deciding ? &decidingVerdict : nullptr));
    for (const Side side : {review_.first(), opponentOf(review_.first())}) {
        lines.append(shareLine(side, review_.accuracy(side), review_.mistakes(side)));
    }
    window_->showSummary(lines.join(QLatin1Char('\n')));
}

void AnalysisController::placeBesideGame() {
    // To the right of the game window where the screen has room, else to
    // its left; where neither has, at the screen's right edge, which leaves
    // the game's Start and its board's left columns free.
    const QRect game = game_->frameGeometry();
    const QScreen* screen = game_->screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    const int width = window_->frameGeometry().width();
    int x = game.right() + 1 + Gap;
    if (!room.isNull() && x + width > room.right() + 1) {
        x = game.left() - Gap - width;
        if (x < room.left()) {
            x = std::max(room.left(), room.right() + 1 - width);
        }
    }
    window_->move(x, game.top());
}

} // namespace stapelino
