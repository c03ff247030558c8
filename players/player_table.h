// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "players/player.h"
#include "solver/opening_database.h"
#include "solver/transposition_table.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace stapelino::players {

// What making a player may need.
struct PlayerSetup {
    const solver::OpeningDatabase* database = &solver::OpeningDatabase::none();
    // The size of the search table of a player that has one.
    uint64_t tableSlots = solver::TranspositionTable::DefaultSlots;
};

// A kind of player the commands know by name.
struct PlayerType {
    std::string name;
    std::optional<int> level; // the computer player's strength; nothing for others
    std::function<std::unique_ptr<Player>(const PlayerSetup&)> make;
};

// Every player by name: the strengths "0" to "8", then "perfect". A
// player's number is its place here; a stronger strength comes later.
std::span<const PlayerType> playerTypes();

using PlayerId = int;

std::optional<PlayerId> findPlayer(std::string_view name);
const std::string& playerName(PlayerId id);

// The names of all players, for messages and help: "0 to 8 or perfect".
std::string playerNames();

// The players one thread plays with, each made when first needed, since
// some hold large tables.
class Lineup {
  public:
    explicit Lineup(PlayerSetup setup) : setup_(setup), players_(playerTypes().size()) {}

    Player& operator[](PlayerId id);

  private:
    PlayerSetup setup_;
    std::vector<std::unique_ptr<Player>> players_;
};

} // namespace stapelino::players
