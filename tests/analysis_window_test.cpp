// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis window beside the game, with the real search and the
// built-in opening database: what it shows after moves, take-backs and the
// end of a game, and that it only shows values of the board's position.

// Before any Qt header, whose "slots" would clash with the table's.
#include "solver/oracle.h"

#include "app/analysis_controller.h"
#include "app/analysis_words.h"
#include "app/analysis_worker.h"
#include "app/database_refusal_words.h"
#include "solver/analysis_search.h"
#include "solver/database_format.h"
#include "solver/move_judgement.h"
#include "solver/opening_database.h"
#include "ui/analysis_window.h"
#include "ui/manual_window.h"
#include "ui/position_board.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QSignalSpy>

#include <cerrno>
#include <set>

using namespace stapelino;
using solver::OpeningDatabase;
using solver::Position;

namespace {

// The answers a fresh search gives the position of `moves`: all exact.
ColumnAnswers expectedAnswers(const std::string& moves) {
    solver::Oracle oracle(OpeningDatabase::builtIn(), uint64_t{1} << 20);
    const Position pos = *Position::fromMoves(moves);
    ColumnAnswers answers{};
    const solver::ColumnValues values = oracle.values(pos);
    for (int col = 0; col < Position::Width; ++col) {
        answers[col].full = !pos.canPlay(col);
        answers[col].value = values[col];
        if (values[col]) {
            answers[col].outcome = values[col]->outcome;
        }
    }
    return answers;
}

class AnalysisTest : public WindowTest {
  protected:
    void SetUp() override {
        FormOptions options;
        options.analysisDatabase = std::string(); // the built-in database only
        form = makeForm(options);
    }

    AnalysisController& analysis() {
        if (form->analysis() == nullptr || !form->analysis()->isOpen()) {
            form->ShowAnalysis();
        }
        return *form->analysis();
    }

    // Waits, handling events, until the analysis has shown every exact value.
    void waitForValues() {
        AnalysisController& a = analysis();
        ASSERT_TRUE(QTest::qWaitFor([&a] { return !a.computing(); }, 60000));
    }

    // Waits until every move of the game is judged.
    void waitForReview() {
        AnalysisController& a = analysis();
        ASSERT_TRUE(QTest::qWaitFor([&a] { return a.review().complete(); }, 60000));
    }
};

// A move's verdict as the solver gives it, asked afresh: the scores before
// and after, and the best columns where the move erred.
MoveVerdict expectedVerdict(const std::string& moves, int number, Side first) {
    solver::Oracle oracle(OpeningDatabase::builtIn(), uint64_t{1} << 20);
    const Position before = *Position::fromMoves(moves.substr(0, number - 1));
    const int col = moves[number - 1] - '1';
    MoveVerdict v;
    v.number = number;
    v.side = number % 2 == 1 ? first : opponentOf(first);
    v.col = col + 1;
    v.best = oracle.score(before).value();
    Position after(before);
    after.play(col);
    v.played = solver::moveScore(
        before, col, solver::needsScoreLeft(before, col) ? oracle.score(after).value() : 0);
    v.judgement = solver::judge(v.best, v.played);
    if (erred(v)) {
        v.better = solver::bestColumns(oracle.values(before));
    }
    return v;
}

// The position's pieces on the analysis window's own board.
int piecesShown(const AnalysisWindow& w) {
    return WindowTest::piecesOn(w.board()->board());
}

} // namespace

TEST_F(AnalysisTest, AfterTheFirstMoveTheDatabaseGivesEveryOutcomeAndValue) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    playColumns(*form, "4");
    AnalysisController& a = analysis();
    QSignalSpy outcomes(&a, &AnalysisController::outcomesShown);
    waitForValues();
    EXPECT_EQ(outcomes.count(), 1);
    EXPECT_EQ(a.moves(), "4");
    EXPECT_EQ(a.answers(), expectedAnswers("4"));
    // Blue to move after red's 4: the words of the window.
    const AnalysisWindow& w = *a.window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stapelino – Analyse"));
    EXPECT_EQ(w.headline(), headline(Side::Blue, a.answers()));
    EXPECT_TRUE(w.headline().startsWith(QStringLiteral("Blau am Zug verliert: am längsten hält ")));
    EXPECT_EQ(w.cell(4)->accessibleName(), QStringLiteral("Spalte 4: ") +
                                               columnWords(a.answers()[3], Side::Blue) +
                                               QStringLiteral(", bester Zug"));
    EXPECT_EQ(piecesShown(w), 1);
    EXPECT_TRUE(w.elapsed().isEmpty());
}

TEST_F(AnalysisTest, AMoveDuringAComputationAbandonsItAndTakeBackRestoresTheValues) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    // The columns lead past the database, to the search. The worker's
    // answers reach the window only through its event loop, so the next
    // move always comes while the first computation runs, as far as the
    // window knows.
    playColumns(*form, "4444433335566");
    analysis();
    waitForValues();
    const ColumnAnswers before = analysis().answers();
    QSignalSpy shown(&analysis(), &AnalysisController::valuesShown);
    playColumns(*form, "7");
    const quint64 abandoned = analysis().generation();
    playColumns(*form, "7");
    EXPECT_EQ(analysis().moves(), "444443333556677");
    waitForValues();
    EXPECT_EQ(analysis().answers(), expectedAnswers("444443333556677"));
    // The first computation never finished as far as the window shows.
    for (const QList<QVariant>& signal : shown) {
        EXPECT_NE(signal.front().toULongLong(), abandoned);
    }

    form->TakeBackMove();
    form->TakeBackMove();
    EXPECT_EQ(analysis().moves(), "4444433335566");
    waitForValues();
    EXPECT_EQ(analysis().answers(), before);
    EXPECT_EQ(before, expectedAnswers("4444433335566"));
}

TEST_F(AnalysisTest, TheReviewNamesTheErringMoveTheDecidingMistakeAndTheShares) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    AnalysisController& a = analysis();
    const AnalysisWindow& w = *a.window();
    // Red's first piece beside the middle gives the win away; the others
    // lose to blue's four in column 1.
    const std::string game = "31212121";
    playColumns(*form, game.substr(0, 1));
    waitForReview();
    const MoveVerdict first = expectedVerdict(game, 1, Side::Red);
    ASSERT_TRUE(erred(first));
    ASSERT_FALSE(first.better.empty());
    QListWidgetItem* entry = w.moveList()->item(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), moveEntry(first));
    EXPECT_TRUE(entry->text().contains(QStringLiteral("besser Spalte %1").arg(first.better[0])));
    EXPECT_EQ(entry->data(Qt::AccessibleTextRole).toString(), entry->text());

    playColumns(*form, game.substr(1));
    ASSERT_EQ(form->match().result(), GameResult::BlueWon);
    waitForReview();
    EXPECT_FALSE(w.columnsShown()); // no empty boxes after the game
    EXPECT_EQ(w.headline(), QStringLiteral("Blau hat gewonnen"));
    std::vector<MoveVerdict> verdicts;
    std::optional<MoveVerdict> deciding;
    for (int number = 1; number <= static_cast<int>(game.size()); ++number) {
        verdicts.push_back(expectedVerdict(game, number, Side::Red));
        EXPECT_EQ(w.moveList()->item(number - 1)->text(), moveEntry(verdicts.back())) << number;
        if (erred(verdicts.back())) {
            deciding = verdicts.back();
        }
    }
    ASSERT_TRUE(deciding.has_value());
    const QString summary = w.summary();
    EXPECT_TRUE(summary.contains(decidingLine(&*deciding))) << summary.toStdString();
    for (const Side side : {Side::Red, Side::Blue}) {
        solver::AccuracyRow row;
        int mistakes = 0;
        for (const MoveVerdict& v : verdicts) {
            if (v.side == side) {
                solver::judgeMove(solver::outcomeOfScore(v.best), solver::outcomeOfScore(v.played),
                                  row);
                mistakes += erred(v);
            }
        }
        EXPECT_TRUE(summary.contains(shareLine(side, row, mistakes))) << summary.toStdString();
    }
    EXPECT_FALSE(a.computing());
}

TEST_F(AnalysisTest, LookingBackShowsAPastPositionAndLeavesTheGameAlone) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    AnalysisController& a = analysis();
    AnalysisWindow& w = *a.window();
    playColumns(*form, "4455");
    QApplication::setActiveWindow(&w); // the analysis window takes the keys
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::vector<PlayedMove> played = form->match().moves();
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_TRUE(a.lookingBack());
    EXPECT_EQ(a.shownMoves(), "445");
    EXPECT_EQ(piecesShown(w), 3);
    waitForValues();
    EXPECT_EQ(a.answers(), expectedAnswers("445"));
    EXPECT_TRUE(w.headline().startsWith(QStringLiteral("Blau am Zug")))
        << w.headline().toStdString();
    // A click on a move of the list shows the position after it, as does one
    // on the graph; Home the empty board.
    QListWidget* list = w.moveList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(a.shownMoves(), "44");
    QTest::mouseClick(w.graph(), Qt::LeftButton, {}, w.graph()->placeOf(3));
    EXPECT_EQ(a.shownMoves(), "445");
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_EQ(piecesShown(w), 0);
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(a.shownMoves(), "4");
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4"));
    // The game never moved.
    EXPECT_EQ(form->match().moves(), played);
    EXPECT_EQ(piecesOn(form->match().board()), 4);
    // Esc returns to the live position; so does a new move.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(a.lookingBack());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Left);
    ASSERT_TRUE(a.lookingBack());
    playColumns(*form, "3");
    EXPECT_FALSE(a.lookingBack());
    EXPECT_EQ(a.shownMoves(), "44553");
    EXPECT_EQ(piecesShown(w), 5);
}

TEST_F(AnalysisTest, AnAnswerOfAnOlderGenerationIsDropped) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    playColumns(*form, "44");
    AnalysisController& a = analysis();
    waitForValues();
    waitForReview();
    const ColumnAnswers answers = a.answers();
    const std::optional<solver::Score> score = a.review().score(1);
    ASSERT_TRUE(score.has_value());
    // Answers that a search of an earlier position would have sent: a win
    // at once in column 1, and another score of the position after move 1.
    emit a.worker()->valueFound(a.generation() - 1, 0,
                                solver::ColumnValue{solver::Outcome::Win, 1});
    emit a.worker()->outcomeFound(a.generation() - 1, 1, solver::Outcome::Win);
    emit a.worker()->scoreFound(a.reviewGeneration() - 1, 1, *score + 1);
    EXPECT_EQ(a.answers(), answers);
    EXPECT_EQ(a.review().score(1), score);
    // The same answer of the current generation is taken: the check above can fail.
    emit a.worker()->valueFound(a.generation(), 0, solver::ColumnValue{solver::Outcome::Win, 1});
    EXPECT_NE(a.answers(), answers);
    emit a.worker()->scoreFound(a.reviewGeneration(), 1, *score + 1);
    EXPECT_EQ(a.review().score(1), *score + 1);
}

TEST_F(AnalysisTest, GameKeysWorkFromTheAnalysisWindowAndF3ClosesIt) {
    activate(*form);
    form->ShowAnalysis();
    AnalysisWindow* w = form->analysis()->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    modeList(*form, Side::Red)->setCurrentIndex(ModeManual);
    modeList(*form, Side::Blue)->setCurrentIndex(ModeManual);
    nextStartGoesTo(*form, Side::Red);
    QTest::keyClick(w, Qt::Key_F2);
    QTest::keyClick(w, Qt::Key_4);
    EXPECT_EQ(form->match().moves().size(), 1u);
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->match().moves().empty());
    QTest::keyClick(w, Qt::Key_F1);
    const ManualWindow* manual = form->findChild<ManualWindow*>();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    QApplication::setActiveWindow(w); // back to the analysis for its keys
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_FALSE(w->isVisible());
    // It had the keys: the game window has them back.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_FALSE(form->analysis()->computing());
}

// The window says in German which file it refused and why, and the
// built-in database answers; a named file that is missing is refused too,
// as the commands refuse it.
TEST_F(AnalysisTest, ADamagedDatabaseIsRefusedInOneLineAndTheBuiltInOneIsUsed) {
    const QString damaged = QDir::temp().filePath(
        QStringLiteral("stapelino-damaged-%1.bin").arg(QCoreApplication::applicationPid()));
    {
        std::vector<unsigned char> bytes =
            solver::writeDatabase({{{Position().canonicalKey(), 1}}}, 0, {});
        bytes.back() ^= 0x01;
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    const QString missing = QDir::temp().filePath(
        QStringLiteral("stapelino-missing-%1.bin").arg(QCoreApplication::applicationPid()));
    struct Case {
        QString path;
        QString reason;
    };
    for (const Case& c : {Case{damaged, QStringLiteral("ist beschädigt (Prüfsumme falsch)")},
                          Case{missing, QStringLiteral("gibt es nicht")}}) {
        FormOptions options;
        options.analysisDatabase = c.path.toStdString();
        form = makeForm(options);
        nextStartGoesTo(*form, Side::Red);
        startTwoPersonGame(*form);
        playColumns(*form, "4");
        waitForValues();
        EXPECT_EQ(analysis().window()->notice(),
                  QStringLiteral("Die Eröffnungsdatenbank %1 %2; es wird die eingebaute benutzt.")
                      .arg(QDir::toNativeSeparators(c.path), c.reason));
        EXPECT_EQ(analysis().answers(), expectedAnswers("4"));
    }
    QFile::remove(damaged);
}

// Every reason the window gives is German and reads as one sentence: the
// file, what is wrong with it, which database is used instead; when the
// built-in one fails too, that the search goes without.
TEST(DatabaseRefusalWords, EveryReasonIsOneGermanSentence) {
    using solver::DatabaseFault;
    const std::string path = "/srv/daten/opening-database.bin";
    std::set<QString> reasons;
    for (int number = static_cast<int>(DatabaseFault::CannotOpen);
         number <= static_cast<int>(DatabaseFault::IndexMismatch); ++number) {
        solver::DatabaseRefusal refusal;
        refusal.path = path;
        refusal.fault = static_cast<DatabaseFault>(number);
        refusal.systemError = ENOENT;
        refusal.version = 3;
        const QString words = databaseRefusalWords({refusal});
        const QString start =
            QStringLiteral("Die Eröffnungsdatenbank /srv/daten/opening-database.bin ");
        const QString end = QStringLiteral("; es wird die eingebaute benutzt.");
        ASSERT_TRUE(words.startsWith(start)) << words.toStdString();
        ASSERT_TRUE(words.endsWith(end)) << words.toStdString();
        const QString reason = words.mid(start.size(), words.size() - start.size() - end.size());
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reasons.insert(reason).second) << "told apart: " << reason.toStdString();
        for (const char* english : {"damaged", "checksum", "file", "truncated", "version", "(("}) {
            EXPECT_FALSE(words.contains(QLatin1String(english))) << words.toStdString();
        }
    }
    solver::DatabaseRefusal file;
    file.path = QDir::homePath().toStdString() + "/.local/share/stapelino/opening-database.bin";
    file.fault = DatabaseFault::ChecksumMismatch;
    solver::DatabaseRefusal builtIn;
    builtIn.fault = DatabaseFault::ImpossibleLayout;
    EXPECT_EQ(
        databaseRefusalWords({file, builtIn}),
        QStringLiteral("Die Eröffnungsdatenbank ~/.local/share/stapelino/opening-database.bin "
                       "ist beschädigt (Prüfsumme falsch); die eingebaute "
                       "Eröffnungsdatenbank ist beschädigt (unmögliche Anzahlen); es wird ohne "
                       "Eröffnungsdatenbank gesucht."));
}
