// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears: every control's name, the cells and the turn
// as the game goes on, and the result when a game ends.
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <map>
#include <utility>
#include <vector>

using namespace stapelino;

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(which) : QString();
}

QString nameOf(QWidget* widget) {
    return accessibleText(widget, QAccessible::Name);
}

// Collects the alerts the window raises, with the name of their object at
// that moment. Qt passes events on only while a screen reader listens, so
// the platform's accessibility is switched on as a screen reader would.
class Alerts {
  public:
    Alerts() {
        seen = &names_;
        platform()->setActive(true);
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::Alert) {
                seen->push_back(event->accessibleInterface()->text(QAccessible::Name));
            }
        });
    }
    ~Alerts() {
        QAccessible::installUpdateHandler(previous_);
        platform()->setActive(false);
        seen = nullptr;
    }
    const std::vector<QString>& names() const { return names_; }

  private:
    static QPlatformAccessibility* platform() {
        QPlatformAccessibility* accessibility =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        EXPECT_NE(accessibility, nullptr);
        return accessibility;
    }

    static inline std::vector<QString>* seen = nullptr;
    std::vector<QString> names_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

TEST_F(WindowTest, EveryControlHasAnAccessibleName) {
    QStringList controls;
    for (int n = 1; n <= 11; ++n) {
        controls << QStringLiteral("Button%1").arg(n);
    }
    for (int n = 1; n <= 46; ++n) {
        controls << QStringLiteral("Image%1").arg(n);
    }
    for (int n = 1; n <= 14; ++n) {
        controls << QStringLiteral("Label%1").arg(n);
    }
    for (int n = 1; n <= 4; ++n) {
        controls << QStringLiteral("Bevel%1").arg(n);
    }
    controls << QStringLiteral("ComboBox1") << QStringLiteral("ComboBox2")
             << QStringLiteral("TrackBar1") << QStringLiteral("TrackBar2")
             << QStringLiteral("Memo1");
    for (const QString& name : controls) {
        EXPECT_FALSE(nameOf(control(*form, name)).isEmpty()) << name.toStdString();
    }
}

TEST_F(WindowTest, SettingsAndPicturesAreNamedForTheirSide) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("TrackBar1"), QStringLiteral("Stärke Rot")},
        {QStringLiteral("TrackBar2"), QStringLiteral("Stärke Blau")},
        {QStringLiteral("Image45"), QStringLiteral("Farbe Rot")},
        {QStringLiteral("Image46"), QStringLiteral("Farbe Blau")},
        {QStringLiteral("Button11"), QStringLiteral("Seitenleiste einklappen")},
        {QStringLiteral("Image43"), QStringLiteral("Noch kein Spiel")},
        {QStringLiteral("Label1"), QStringLiteral("Siege Rot: 0")},
        {QStringLiteral("Label2"), QStringLiteral("Siege Blau: 0")},
    };
    for (const auto& [control, name] : cases) {
        EXPECT_EQ(nameOf(WindowTest::control(*form, control)), name) << control.toStdString();
    }
}

// A drop-down list reads as its current item on this platform; what it sets
// comes with it as the description.
TEST_F(WindowTest, ModeListsTellWhichSideTheySet) {
    EXPECT_EQ(accessibleText(modeList(*form, Side::Red), QAccessible::Description),
              QStringLiteral("Modus Rot"));
    EXPECT_EQ(accessibleText(modeList(*form, Side::Blue), QAccessible::Description),
              QStringLiteral("Modus Blau"));
    EXPECT_EQ(nameOf(modeList(*form, Side::Blue)), QStringLiteral("Automatik Ein"));
}

TEST_F(WindowTest, CellsTellWhatTheyHoldAsTheGameGoesOn) {
    EXPECT_EQ(nameOf(cell(*form, 4, 6)), QStringLiteral("Spalte 4, Reihe 6: leer"));
    nextStartGoesTo(*form, Side::Red);
    modeList(*form, Side::Red)->setCurrentIndex(ModeSuggest);
    modeList(*form, Side::Blue)->setCurrentIndex(ModeManual);
    click(button(*form, 8));
    ASSERT_TRUE(form->marker());
    const auto [col, row] = *form->marker();
    EXPECT_EQ(nameOf(cell(*form, col, row)),
              QStringLiteral("Spalte %1, Reihe %2: rot, Vorschlag").arg(col).arg(row));
    EXPECT_EQ(nameOf(image(*form, 43)), QStringLiteral("Rot am Zug"));

    modeList(*form, Side::Red)->setCurrentIndex(ModeManual);
    playColumns(*form, "1");
    EXPECT_EQ(nameOf(cell(*form, 1, 6)), QStringLiteral("Spalte 1, Reihe 6: rot"));
    EXPECT_EQ(accessibleText(cell(*form, 1, 6), QAccessible::Description), QStringLiteral("rot"));
    EXPECT_EQ(nameOf(image(*form, 43)), QStringLiteral("Blau am Zug"));
    playColumns(*form, "212121");
    ASSERT_EQ(form->match().result(), GameResult::RedWon);
    EXPECT_EQ(nameOf(cell(*form, 1, 3)), QStringLiteral("Spalte 1, Reihe 3: rot, Gewinnreihe"));
    EXPECT_EQ(nameOf(cell(*form, 2, 6)), QStringLiteral("Spalte 2, Reihe 6: blau"));
    EXPECT_EQ(accessibleText(bevel(*form, 1), QAccessible::Description),
              QStringLiteral("Rot 1, Blau 0"));
    EXPECT_EQ(nameOf(label(*form, 1)), QStringLiteral("Siege Rot: 1"));
    EXPECT_EQ(nameOf(label(*form, 2)), QStringLiteral("Siege Blau: 0"));
}

TEST_F(WindowTest, EndOfAGameIsAnnounced) {
    struct Case {
        std::string moves;
        Side first;
        QString announcement;
    };
    const Case cases[] = {
        {"1212121", Side::Red, QStringLiteral("Rot gewinnt")},
        {"1212121", Side::Blue, QStringLiteral("Blau gewinnt")},
        {"212111121422323333655355545446446667777767", Side::Red, QStringLiteral("Unentschieden")},
    };
    for (const Case& c : cases) {
        auto f = makeForm();
        nextStartGoesTo(*f, c.first);
        startTwoPersonGame(*f);
        Alerts alerts;
        playColumns(*f, c.moves.substr(0, c.moves.size() - 1));
        EXPECT_TRUE(alerts.names().empty()) << "no alert before the end";
        playColumns(*f, c.moves.substr(c.moves.size() - 1));
        ASSERT_EQ(alerts.names().size(), 1u) << c.announcement.toStdString();
        EXPECT_EQ(alerts.names().front(), c.announcement);
    }
}

TEST_F(WindowTest, TakeBackIsAnnounced) {
    nextStartGoesTo(*form, Side::Red);
    startTwoPersonGame(*form);
    playColumns(*form, "44");
    Alerts alerts;
    form->TakeBackMove();
    ASSERT_EQ(alerts.names().size(), 1u);
    EXPECT_EQ(alerts.names().front(), QStringLiteral("Zug zurückgenommen, Blau am Zug"));
    EXPECT_EQ(nameOf(image(*form, 43)), QStringLiteral("Zug zurückgenommen, Blau am Zug"));
    playColumns(*form, "4");
    EXPECT_EQ(nameOf(image(*form, 43)), QStringLiteral("Rot am Zug"));
}

namespace {

// Collects the changes of names and descriptions the window reports to a
// screen reader, and the changes that were none: a text set again to what it
// already was, which a screen reader may read out for nothing.
class NameChanges {
  public:
    explicit NameChanges(const TForm1& f) {
        current = this;
        for (QWidget* widget : f.findChildren<QWidget*>()) {
            last_[{widget, QAccessible::Name}] = accessibleText(widget, QAccessible::Name);
            last_[{widget, QAccessible::Description}] =
                accessibleText(widget, QAccessible::Description);
        }
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged) {
                current->seen(event, QAccessible::Name);
            } else if (event->type() == QAccessible::DescriptionChanged) {
                current->seen(event, QAccessible::Description);
            }
        });
    }
    ~NameChanges() {
        QAccessible::installUpdateHandler(previous_);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        current = nullptr;
    }

    // Events since the last call: names and descriptions.
    std::pair<int, int> take() {
        return {std::exchange(names_, 0), std::exchange(descriptions_, 0)};
    }
    const QStringList& unchanged() const { return unchanged_; }

  private:
    void seen(QAccessibleEvent* event, QAccessible::Text which) {
        ++(which == QAccessible::Name ? names_ : descriptions_);
        QObject* object = event->object();
        const QString text = event->accessibleInterface()->text(which);
        const auto known = last_.find({object, which});
        if (known != last_.end() && known->second == text) {
            unchanged_ << object->objectName() + QStringLiteral(" \"") + text +
                              QStringLiteral("\"");
        }
        last_[{object, which}] = text;
    }

    static inline NameChanges* current = nullptr;
    std::map<std::pair<QObject*, QAccessible::Text>, QString> last_;
    int names_ = 0;
    int descriptions_ = 0;
    QStringList unchanged_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

// Start redraws every cell and every click restores the side panel; only
// what really changes is told, at Start, on a move, at the end of a game
// and at a Start on a board full of pieces.
TEST_F(WindowTest, ScreenReadersHearOnlyNamesThatChanged) {
    nextStartGoesTo(*form, Side::Red);
    modeList(*form, Side::Red)->setCurrentIndex(ModeManual);
    modeList(*form, Side::Blue)->setCurrentIndex(ModeManual);
    NameChanges changes(*form);
    click(button(*form, 8));
    // Only the turn picture: every cell is empty already.
    EXPECT_EQ(changes.take(), std::make_pair(1, 0));
    playColumns(*form, "1");
    // The cell's name and description, and the turn.
    EXPECT_EQ(changes.take(), std::make_pair(2, 1));
    playColumns(*form, "212121");
    ASSERT_EQ(form->match().result(), GameResult::RedWon);
    changes.take();
    click(button(*form, 8)); // blue begins, on a board of seven pieces
    EXPECT_EQ(changes.take(), std::make_pair(7 + 1, 7));
    EXPECT_TRUE(changes.unchanged().isEmpty()) << changes.unchanged().join(", ").toStdString();
}
