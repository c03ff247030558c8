// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ai/analysis_log.h"

#include <gtest/gtest.h>

namespace stapelino {
namespace {

TEST(AnalysisLog, LinesShowFlagsAsMinusOneAndNumbersPlain) {
    DecisionState state = clearedState(Side::Blue, 7);
    state.Level = 8;
    state.Sperre[2] = 1;
    state.Sperre[7] = 1;
    state.Vorwahl[1] = 1;
    state.Vorwahl2 = {0, 12, 0, 143, 7, 5, 4, 3};
    state.ZufAus[4] = 1;
    state.Merker2 = true;
    state.DrawCol = 4;

    LogBlock log;
    writePassLines(state, log);
    writeSelectionLines(state, log);
    writeMoveLines(state, log);

    const LogBlock expected = {
        "Sperre   : 0/-1/0/0/0/0/-1",
        "Vorwahl  : -1/0/0/0/0/0/0",
        "Vorwahl2 : 12/0/143/7/5/4/3",
        "Zuf. aus : 0/0/0/-1/0/0/0",
        "Permanent: X:4 / Merker1:0 / Merker2:-1",
        "Zug      : X:4   Spieler:2   Level:8",
        "------------------------------------------------",
    };
    EXPECT_EQ(log, expected);
}

} // namespace
} // namespace stapelino
