// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The things a person does to the window, as the stress test draws them at
// random, writes them down and reads them back for a replay.
namespace stress {

enum class Action : uint8_t {
    ClickColumn,       // a column button, Button1 to Button7
    DoubleClickColumn, // the same, clicked twice in a hurry
    ClickCell,         // a cell, Image1 to Image42
    DoubleClickCell,
    SecondHalfCell, // the second press, double-click and release of a double-click
    Key,            // the key of a column, 1 to 7
    Tab,
    Backtab,
    Start,    // Button8
    Settings, // Button9, "Set"
    Info,     // Button10, "I"
    Fold,     // Button11, fold or unfold
    Mode,     // a side's mode list set to an index
    Strength, // a side's strength slider set to a value
    TakeBack, // Ctrl+Z
    Analysis, // F3: opens the analysis window or closes it
    LookBack, // at the analysis window: col 0 ←, 1 →, 2 Home, 3 End
};

// One event. `col` and `row` address a column or cell; for Mode and
// Strength, `col` is the side (1 red, 2 blue) and `row` the index or value.
// An event `inPause` is posted to the event queue just before the next event
// that is not: it runs at the next turn of an event loop, which is inside the
// computer's pause when that event starts one.
struct Event {
    Action action = Action::ClickColumn;
    int col = 0;
    int row = 0;
    bool inPause = false;
    bool operator==(const Event&) const = default;
};

// A run: the window's height and random seed, and what is done to it.
struct Scenario {
    uint64_t seed = 0;
    bool tall = false; // with the diagnostic box, which then takes keys
    std::vector<Event> events;
};

// `count` events drawn from `seed`, the same ones on every machine.
Scenario generate(uint64_t seed, size_t count);

// A short token per event ("b3", "~C2.5", "mr2"), and the whole scenario as
// one line of tokens that parse() reads back.
std::string tokenOf(const Event& event);
std::string lineOf(const Scenario& scenario);
std::optional<Scenario> parse(uint64_t seed, const std::string& line);

// What the event is in a person's words: "double-click Image17 (column 3,
// row 3)".
std::string describe(const Event& event);

// Where a list of events fails: the index of the last event it needs (the
// one being done when a check failed), or nothing when the whole list passes.
using FailsAt = std::function<std::optional<size_t>(const std::vector<Event>&)>;

// A shorter list that still fails, by trying its tails and then leaving out
// ever smaller runs of events, cutting each list after the last event it
// needs; `failing` must need its last event. Stops early when `deadline` passes
// and returns the shortest list found by then.
std::vector<Event> shrink(std::vector<Event> failing, const FailsAt& failsAt,
                          std::chrono::steady_clock::time_point deadline);

} // namespace stress
