// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis window beside the game, with the real search and the
// built-in opening database: what it shows after moves, take-backs and the
// end of a game, and that it only shows values of the board's position.

// Before any Qt header, whose "slots" would clash with the table's.
#include "solver/oracle.h"

#include "app/analysis_controller.h"
#include "app/database_refusal_words.h"
#include "solver/analysis_search.h"
#include "solver/analysis_words.h"
#include "solver/database_format.h"
#include "solver/opening_database.h"
#include "ui/analysis_window.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cerrno>
#include <set>

using namespace stapelino;
using solver::ColumnAnswers;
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
};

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
    EXPECT_EQ(w.valueLine(), QString::fromStdString(solver::positionLine(false, a.answers())));
    EXPECT_TRUE(w.valueLine().startsWith(QStringLiteral("Blau am Zug verliert mit dem ")));
    EXPECT_EQ(w.cell(4)->accessibleName(),
              QStringLiteral("Spalte 4: ") +
                  QString::fromStdString(solver::columnWords(a.answers()[3])) +
                  QStringLiteral(", bester Zug"));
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
    playColumns(*form, "7");
    const quint64 generation = analysis().generation();
    ASSERT_TRUE(analysis().computing());
    playColumns(*form, "7");
    EXPECT_NE(analysis().generation(), generation); // the first computation is abandoned
    EXPECT_EQ(analysis().moves(), "444443333556677");
    waitForValues();
    EXPECT_EQ(analysis().answers(), expectedAnswers("444443333556677"));

    form->TakeBackMove();
    form->TakeBackMove();
    EXPECT_EQ(analysis().moves(), "4444433335566");
    waitForValues();
    EXPECT_EQ(analysis().answers(), before);
    EXPECT_EQ(before, expectedAnswers("4444433335566"));
}

TEST_F(AnalysisTest, TheEndOfAGameShowsSpielBeendetWithoutValues) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    analysis();
    playColumns(*form, "1212121");
    ASSERT_NE(form->match().result(), GameResult::Running);
    const AnalysisWindow& w = *analysis().window();
    EXPECT_EQ(w.valueLine(), QStringLiteral("Spiel beendet"));
    for (int col = 1; col <= Columns; ++col) {
        EXPECT_TRUE(w.cell(col)->text().isEmpty()) << col;
    }
    EXPECT_FALSE(analysis().computing());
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
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_FALSE(w->isVisible());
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
