// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/final_selection.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string_view>

namespace stapelino {
namespace {

// Seven '0'/'1' characters for columns 1 to 7.
PerColumn<uint8_t> flags(std::string_view text) {
    PerColumn<uint8_t> values{};
    for (int col = 1; col <= Columns; ++col) {
        values[col] = text[col - 1] == '1';
    }
    return values;
}

struct DangerFilterCase {
    const char* candidates;
    const char* sperre;
    const char* remaining;
};

TEST(DangerFilter, DropsFromTheLeftWhileMoreThanOneRemains) {
    const DangerFilterCase cases[] = {
        {"0100110", "0100110", "0000010"}, // all danger: the rightmost stays
        {"1011000", "1001000", "0010000"},
        {"0001000", "0001000", "0001000"}, // the only candidate stays
        {"1111111", "0000000", "1111111"},
        {"0110000", "1100000",
         "0010000"}, // a danger column that is no candidate counts for nothing
        {"1100001", "1111111", "0000001"},
    };
    for (const DangerFilterCase& c : cases) {
        DecisionState state;
        state.ZufAus = flags(c.candidates);
        state.Sperre = flags(c.sperre);
        const int count =
            dropDangerColumns(state, static_cast<int>(test::setColumns(state.ZufAus).size()));
        EXPECT_EQ(state.ZufAus, flags(c.remaining)) << c.candidates << " with danger " << c.sperre;
        EXPECT_EQ(count, static_cast<int>(test::setColumns(state.ZufAus).size()));
    }
}

struct PreferenceCase : test::NamedCase {
    const char* candidates;
    const char* vorwahl;
    PerColumn<int32_t> scores;
    const char* remaining;
};

class PreferenceFilters : public ::testing::TestWithParam<PreferenceCase> {};

// The preference filter and then the best-score filter, as the final
// selection runs them on the candidates.
TEST_P(PreferenceFilters, KeepTheFavouredCandidates) {
    const PreferenceCase& c = GetParam();
    DecisionState state;
    state.ZufAus = flags(c.candidates);
    state.Vorwahl = flags(c.vorwahl);
    state.Vorwahl2 = c.scores;
    keepPreferred(state);
    keepBestScores(state);
    EXPECT_EQ(state.ZufAus, flags(c.remaining));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceFilters,
    ::testing::Values(
        PreferenceCase{"NothingPreferred", "1111111", "0000000", {}, "1111111"},
        PreferenceCase{"PreselectedOnly", "1111111", "0100100", {}, "0100100"},
        PreferenceCase{
            "HighestScoreOnly", "1111111", "0000000", {0, 3, 4, 5, 7, 5, 4, 3}, "0001000"},
        PreferenceCase{
            "TiedBestScoresStay", "1111111", "0000000", {0, 8, 7, 12, 0, 12, 7, 8}, "0010100"},
        PreferenceCase{"UnscoredCandidateDropped", "1110000", "0000000", {0, 0, 4, 4}, "0110000"},
        // A dropped column's score does not raise the bar.
        PreferenceCase{"BestAmongCandidatesOnly", "1100000", "0000000", {0, 5, 7, 50}, "0100000"}),
    test::CaseName());

TEST(ClearNonCandidates, DroppedColumnsLoseTheirPreference) {
    DecisionState state;
    state.ZufAus = flags("1100000");
    state.Vorwahl = flags("1010000");
    state.Vorwahl2 = {0, 3, 4, 5, 0, 0, 0, 9};
    clearNonCandidates(state);
    EXPECT_EQ(state.Vorwahl, flags("1000000"));
    EXPECT_EQ(state.Vorwahl2, (PerColumn<int32_t>{0, 3, 4, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace stapelino
