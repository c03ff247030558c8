// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stress_events.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <sstream>

namespace stress {

namespace {

// Both sizes must stay below ten: parse() reads a column or row as one digit and expects a cell
// such as "2.5" to be three characters long.
constexpr int Columns = 7;
constexpr int Rows = 6;

// How often each action is drawn, out of the sum. Moves dominate so that
// games get played to their end; mode changes come often enough that both
// sides are now and then on "Automatik Ein".
struct Weight {
    Action action;
    int weight;
};
// The weights add up to 99. Changing a weight or the order of the rows changes which events a seed
// gives, while lists already printed still replay, since they name their events.
constexpr std::array<Weight, 17> Weights = {{
    {Action::ClickColumn, 20},
    {Action::DoubleClickColumn, 3},
    {Action::ClickCell, 20},
    {Action::DoubleClickCell, 6},
    {Action::SecondHalfCell, 0}, // only drawn together with a click on its cell
    {Action::Key, 14},
    {Action::Tab, 3},
    {Action::Backtab, 2},
    {Action::Start, 6},
    {Action::Settings, 2},
    {Action::Info, 2},
    {Action::Fold, 2},
    {Action::Mode, 6},
    {Action::Strength, 3},
    {Action::TakeBack, 4},
    {Action::Analysis, 2},
    {Action::LookBack, 4},
}};

// Numbers from the engine alone: the distributions of the standard library
// may differ between its implementations, the engine may not.
class Draw {
  public:
    explicit Draw(uint64_t seed) : engine_(seed) {}
    // `n` must be positive, since it is the divisor; the result lies in 0 to n - 1. Each call uses
    // up one number of the engine, so adding, dropping or reordering calls changes everything
    // drawn after them.
    int below(int n) { return static_cast<int>(engine_() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::mt19937_64 engine_;
};

// Takes the generator by reference so that each event goes on where the last one stopped; a copy
// would draw the same event again and again.
Event drawEvent(Draw& draw) {
    int total = 0;
    for (const Weight& w : Weights) {
        total += w.weight;
    }
    int pick = draw.below(total);
    Action action = Action::ClickColumn;
    // Walks the table, taking off each weight until the pick falls inside one. A pick of 45
    // becomes 25, 22 and then 2, which is below 6: DoubleClickCell. A weight of 0 cannot match, as
    // the pick is not negative.
    for (const Weight& w : Weights) {
        if (pick < w.weight) {
            action = w.action;
            break;
        }
        pick -= w.weight;
    }
    // Fields an action does not use stay 0. parse() leaves them 0 too, so a printed event compares
    // equal once read back.
    Event event{action, 0, 0, false};
    switch (action) {
    case Action::ClickColumn:
    case Action::DoubleClickColumn:
    case Action::Key:
        event.col = 1 + draw.below(Columns);
        break;
    case Action::ClickCell:
    case Action::DoubleClickCell:
    case Action::SecondHalfCell:
        // Column and row are drawn in separate statements, which fixes the order of the two draws.
        event.col = 1 + draw.below(Columns);
        event.row = 1 + draw.below(Rows);
        break;
    case Action::Mode:
        event.col = 1 + draw.below(2);
        // The index stays in 0 to 2: describe() looks it up in ModeNames unchecked, and parse()
        // accepts the same range.
        event.row = draw.below(3);
        break;
    case Action::Strength:
        event.col = 1 + draw.below(2);
        event.row = draw.below(9);
        break;
    case Action::LookBack:
        event.col = draw.below(4);
        break;
    default:
        break;
    }
    return event;
}

const char* const ModeNames[] = {"Automatik Aus", "Vorschlagen", "Automatik Ein"};

const char* sideName(int side) {
    return side == 1 ? "Rot" : "Blau";
}

} // namespace

Scenario generate(uint64_t seed, size_t count) {
    Draw draw(seed);
    Scenario scenario;
    scenario.seed = seed;
    // Drawn before the events, so the height, too, follows from the seed alone.
    scenario.tall = draw.chance(50);
    scenario.events.reserve(count);
    while (scenario.events.size() < count) {
        // Now and then a few events wait in the queue for the next pause.
        if (draw.chance(20)) {
            for (int n = 1 + draw.below(3); n > 0; --n) {
                Event queued = drawEvent(draw);
                queued.inPause = true;
                scenario.events.push_back(queued);
            }
        }
        Event event = drawEvent(draw);
        // A hurried double-click whose second half lands in the computer's
        // pause after the move of its first.
        if (event.action == Action::ClickCell && draw.chance(25)) {
            // The second half goes into the list ahead of its click because a queued event is
            // posted before the next direct one: the click then starts the pause in which it runs.
            scenario.events.push_back({Action::SecondHalfCell, event.col, event.row, true});
        }
        scenario.events.push_back(event);
    }
    // One round can add five events, three queued ones, a second half and a click, so the list may
    // overshoot by up to four. The cut can leave queued events at the end with no direct event
    // after them.
    scenario.events.resize(count);
    return scenario;
}

// Upper and lower case tell double from single clicks. Actions without arguments print just their
// word, so a column or row set on them is lost when the line is read back.
std::string tokenOf(const Event& e) {
    std::string token = e.inPause ? "~" : "";
    const std::string col = std::to_string(e.col);
    const std::string cell = col + "." + std::to_string(e.row);
    const std::string side = e.col == 1 ? "r" : "b";
    switch (e.action) {
    case Action::ClickColumn:
        return token + "b" + col;
    case Action::DoubleClickColumn:
        return token + "B" + col;
    case Action::ClickCell:
        return token + "c" + cell;
    case Action::DoubleClickCell:
        return token + "C" + cell;
    case Action::SecondHalfCell:
        return token + "h" + cell;
    case Action::Key:
        return token + "k" + col;
    case Action::Tab:
        return token + "tab";
    case Action::Backtab:
        return token + "backtab";
    case Action::Start:
        return token + "start";
    case Action::Settings:
        return token + "set";
    case Action::Info:
        return token + "info";
    case Action::Fold:
        return token + "fold";
    case Action::Mode:
        return token + "m" + side + std::to_string(e.row);
    case Action::Strength:
        return token + "s" + side + std::to_string(e.row);
    case Action::TakeBack:
        return token + "undo";
    case Action::Analysis:
        return token + "analysis";
    case Action::LookBack:
        return token + "l" + std::to_string(e.col);
    }
    // Reached only by a value that is no enumerator; parse() refuses this token.
    return token + "?";
}

// The seed is not part of the line, so a replay has to supply it to parse() separately.
std::string lineOf(const Scenario& scenario) {
    std::string line = scenario.tall ? "tall" : "short";
    for (const Event& e : scenario.events) {
        line += ' ';
        line += tokenOf(e);
    }
    return line;
}

// One bad token refuses the whole line, so a mistyped replay cannot run in part. A height with no
// events after it is a valid, empty scenario.
std::optional<Scenario> parse(uint64_t seed, const std::string& line) {
    Scenario scenario;
    scenario.seed = seed;
    std::istringstream in(line);
    std::string token;
    if (!(in >> token) || (token != "tall" && token != "short")) {
        return std::nullopt;
    }
    scenario.tall = token == "tall";
    while (in >> token) {
        Event e;
        e.inPause = token.front() == '~';
        std::string rest = e.inPause ? token.substr(1) : token;
        const std::pair<const char*, Action> words[] = {
            {"tab", Action::Tab},       {"backtab", Action::Backtab},   {"start", Action::Start},
            {"set", Action::Settings},  {"info", Action::Info},         {"fold", Action::Fold},
            {"undo", Action::TakeBack}, {"analysis", Action::Analysis},
        };
        // Whole words are tried before the one-letter kinds; otherwise "backtab" would be taken
        // for a column click and "set" for a strength.
        bool word = false;
        for (const auto& [name, action] : words) {
            if (rest == name) {
                e.action = action;
                word = true;
            }
        }
        if (!word) {
            // A kind needs at least one character after it, which also makes reading args[0] below
            // valid. A lone "~" ends here as well, with an empty rest.
            if (rest.size() < 2) {
                return std::nullopt;
            }
            const char kind = rest[0];
            std::string args = rest.substr(1);
            // Accepts exactly one digit from `low` to `high`, so "", "10" and "+3" all give
            // nothing.
            auto number = [](const std::string& text, int low, int high) -> std::optional<int> {
                if (text.size() != 1 || text[0] < '0' + low || text[0] > '0' + high) {
                    return std::nullopt;
                }
                return text[0] - '0';
            };
            std::optional<int> a;
            // `b` starts at 0 so that kinds without a second value pass the check after the
            // switch; `a` starts empty, so each kind has to set it.
            std::optional<int> b = 0;
            switch (kind) {
            case 'b':
            case 'B':
            case 'k':
                e.action = kind == 'b'   ? Action::ClickColumn
                           : kind == 'B' ? Action::DoubleClickColumn
                                         : Action::Key;
                a = number(args, 1, Columns);
                break;
            case 'c':
            case 'C':
            case 'h':
                e.action = kind == 'c'   ? Action::ClickCell
                           : kind == 'C' ? Action::DoubleClickCell
                                         : Action::SecondHalfCell;
                // For "2.5", `a` comes from the first character and `b` from the third. The dot is
                // tested only here, which is enough because both values are required.
                a = args.size() == 3 && args[1] == '.' ? number(args.substr(0, 1), 1, Columns)
                                                       : std::nullopt;
                b = args.size() == 3 ? number(args.substr(2), 1, Rows) : std::nullopt;
                break;
            case 'l':
                e.action = Action::LookBack;
                a = number(args, 0, 3);
                break;
            case 'm':
            case 's':
                e.action = kind == 'm' ? Action::Mode : Action::Strength;
                a = args[0] == 'r'   ? std::optional(1)
                    : args[0] == 'b' ? std::optional(2)
                                     : std::nullopt;
                // With "mr" the text left is empty and number() refuses it. The upper limits match
                // what drawEvent() draws.
                b = number(args.substr(1), 0, kind == 'm' ? 2 : 8);
                break;
            default:
                return std::nullopt;
            }
            if (!a || !b) {
                return std::nullopt;
            }
            e.col = *a;
            e.row = *b;
        }
        scenario.events.push_back(e);
    }
    return scenario;
}

std::string describe(const Event& e) {
    std::ostringstream out;
    if (e.inPause) {
        out << "queued for the next pause: ";
    }
    // Images are numbered row by row: column 2, row 5 is 4 * 7 + 2 = 30. Only the cell actions use
    // the number.
    const int image = (e.row - 1) * Columns + e.col;
    switch (e.action) {
    case Action::ClickColumn:
        out << "click Button" << e.col;
        break;
    case Action::DoubleClickColumn:
        out << "double-click Button" << e.col;
        break;
    case Action::ClickCell:
        out << "click Image" << image << " (column " << e.col << ", row " << e.row << ")";
        break;
    case Action::DoubleClickCell:
        out << "double-click Image" << image << " (column " << e.col << ", row " << e.row << ")";
        break;
    case Action::SecondHalfCell:
        out << "second press, double-click and release on Image" << image << " (column " << e.col
            << ", row " << e.row << ")";
        break;
    case Action::Key:
        out << "key " << e.col;
        break;
    case Action::Tab:
        out << "key Tab";
        break;
    case Action::Backtab:
        out << "key Shift+Tab";
        break;
    case Action::Start:
        out << "click Start (Button8)";
        break;
    case Action::Settings:
        out << "click Set (Button9)";
        break;
    case Action::Info:
        out << "click I (Button10)";
        break;
    case Action::Fold:
        out << "click the fold button (Button11)";
        break;
    case Action::Mode:
        out << "Modus " << sideName(e.col) << " (ComboBox" << e.col << "): " << ModeNames[e.row];
        break;
    case Action::Strength:
        out << "Stärke " << sideName(e.col) << " (TrackBar" << e.col << "): " << e.row;
        break;
    case Action::TakeBack:
        out << "key Ctrl+Z";
        break;
    case Action::Analysis:
        out << "key F3";
        break;
    case Action::LookBack: {
        const char* const keys[] = {"Left", "Right", "Home", "End"};
        out << "key " << keys[e.col] << " at the analysis window";
        break;
    }
    }
    return out.str();
}

// Throughout, `failing` is a list that fails and ends with the last event it needs. It is replaced
// only by a list that `failsAt` has just seen fail.
std::vector<Event> shrink(std::vector<Event> failing, const FailsAt& failsAt,
                          std::chrono::steady_clock::time_point deadline) {
    // A fault seldom needs the whole history: ever longer tails come first,
    // which keeps a long run's failure quick to cut down.
    for (size_t tail = 16; tail < failing.size(); tail *= 4) {
        // For 1500 events the tails are 16, 64, 256 and 1024 long; the first that fails replaces
        // the whole list. If none does, the full list goes on to the next stage.
        std::vector<Event> rest(failing.end() - static_cast<std::ptrdiff_t>(tail), failing.end());
        if (const std::optional<size_t> at = failsAt(rest)) {
            rest.resize(*at + 1);
            failing = std::move(rest);
            break;
        }
    }
    // Leave out one of `parts` runs at a time; where the rest still fails,
    // keep it and go on with one part fewer, else halve the runs.
    size_t parts = 2;
    while (failing.size() >= 2 && std::chrono::steady_clock::now() < deadline) {
        // Rounded up, so there are at most `parts` runs: 10 events in 4 parts give runs starting
        // at 0, 3, 6 and 9, the last holding one event. With two events or more and at least two
        // parts, a run is shorter than the list, so `rest` is not empty.
        const size_t run = (failing.size() + parts - 1) / parts;
        bool shorter = false;
        for (size_t begin = 0; begin < failing.size() && !shorter; begin += run) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return failing;
            }
            std::vector<Event> rest(failing.begin(), failing.begin() + begin);
            // The last run may reach past the end, as with 9 + 3 of 10 events; the minimum keeps
            // the iterator inside the list.
            rest.insert(rest.end(), failing.begin() + std::min(failing.size(), begin + run),
                        failing.end());
            if (const std::optional<size_t> at = failsAt(rest)) {
                rest.resize(*at + 1);
                failing = std::move(rest);
                parts = std::max<size_t>(parts - 1, 2);
                // Ends the pass, because `begin` and `run` were worked out for the list just
                // replaced.
                shorter = true;
            }
        }
        if (!shorter) {
            // The runs were single events already and none could be left out, so finer runs would
            // bring nothing.
            if (parts >= failing.size()) {
                break;
            }
            // Capped at the list's length so that a pass with single events still takes place: 10
            // events go through 2, 4, 8 and then 10 parts.
            parts = std::min(failing.size(), parts * 2);
        }
    }
    return failing;
}

} // namespace stress
