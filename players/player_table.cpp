// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "players/player_table.h"

#include "ai/pass_table.h"
#include "players/perfect_player.h"
#include "players/strength_player.h"

#include <algorithm>

namespace stapelino::players {

// Builds one fixed table of players on first use, and the other functions here work from it: a
// player's id is its index in that table, so finding a name, naming an id and making a player
// agree. Lineup keeps a slot at the same index and fills it when that player is first asked for.
// The table is not changed once built, so the span and the name references handed out stay valid.
std::span<const PlayerType> playerTypes() {
    static const std::vector<PlayerType> types = [] {
        std::vector<PlayerType> all;
        for (int level = MinLevel; level <= MaxLevel; ++level) {
            all.push_back({std::to_string(level), level, [level](const PlayerSetup&) {
                               return std::make_unique<StrengthPlayer>(level);
                           }});
        }
        // The setup is read only when the player is made, so its database pointer must not be null
        // then.
        all.push_back({"perfect", std::nullopt, [](const PlayerSetup& setup) {
                           return std::make_unique<PerfectPlayer>(*setup.database,
                                                                  setup.tableSlots);
                       }});
        return all;
    }();
    return types;
}

std::optional<PlayerId> findPlayer(std::string_view name) {
    const std::span<const PlayerType> types = playerTypes();
    const auto found = std::find_if(types.begin(), types.end(),
                                    [&](const PlayerType& t) { return t.name == name; });
    if (found == types.end()) {
        return std::nullopt;
    }
    return static_cast<PlayerId>(found - types.begin());
}

const std::string& playerName(PlayerId id) {
    // The id is not checked: it must be an index of the table, such as findPlayer returns.
    return playerTypes()[static_cast<size_t>(id)].name;
}

std::string playerNames() {
    std::string text;
    std::optional<int> firstLevel;
    std::optional<int> lastLevel;
    std::vector<std::string> others;
    for (const PlayerType& type : playerTypes()) {
        if (type.level) {
            // value_or keeps the first level seen while lastLevel is overwritten each time: levels
            // 0 to 8 leave 0 and 8.
            firstLevel = firstLevel.value_or(*type.level);
            lastLevel = type.level;
        } else {
            others.push_back(type.name);
        }
    }
    if (firstLevel) {
        text = std::to_string(*firstLevel) + " to " + std::to_string(*lastLevel);
    }
    for (size_t i = 0; i < others.size(); ++i) {
        text += (i + 1 == others.size() ? " or " : ", ") + others[i];
    }
    return text;
}

Player& Lineup::operator[](PlayerId id) {
    std::unique_ptr<Player>& player = players_[static_cast<size_t>(id)];
    // A made player stays in its slot as long as the Lineup, so a later call returns the same
    // object.
    if (!player) {
        player = playerTypes()[static_cast<size_t>(id)].make(setup_);
    }
    return *player;
}

} // namespace stapelino::players
