#include "game/match_flow.h"

#include "game/move_rules.h"

namespace stapelino {

namespace {
constexpr int ChanceRange = 10;
constexpr int RedFrom = 5; // draws 5..9 give red, 0..4 blue
} // namespace

uint8_t startingSide(uint8_t previousResult, Random& rng) {
    switch (previousResult) {
    case RedWon:
        return Blue;
    case BlueWon:
        return Red;
    default:
        return rng.below(ChanceRange) >= RedFrom ? Red : Blue;
    }
}

} // namespace stapelino
