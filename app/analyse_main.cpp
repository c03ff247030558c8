// stapelino-analyse: prints the log block the computer player writes for a
// decision in a given position, so a move can be explained without playing
// up to it. Usage in app/analyse_options.cpp (usageText).

#include "ai/choose_move.h"
#include "app/analyse_options.h"

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitBadInput = 2;

std::string readStandardInput() {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    using namespace stapelino;

    const std::vector<std::string> args(argv + 1, argv + argc);
    const AnalyseSetup setup = setUpAnalysis(args, readStandardInput);
    if (!setup.ok()) {
        std::cerr << "stapelino-analyse: " << setup.error << '\n';
        return ExitBadInput;
    }
    const AnalyseOptions& options = setup.options;
    if (options.help) {
        std::cout << usageText();
        return ExitOk;
    }

    // One generator for all decisions, and each decision carries the column
    // the one before chose, as the window does between proposals.
    Random rng(options.seed.value_or(Random::seedFromClock()));
    uint8_t carriedCol = options.lastCol;
    std::string text;
    for (int i = 0; i < options.repeat; ++i) {
        const Decision decision =
            chooseMove(setup.board, options.player, options.level, carriedCol, rng);
        for (const std::string& line : decision.log) {
            text += line;
            text += '\n';
        }
        carriedCol = decision.col;
    }
    std::cout << text << std::flush;
    return ExitOk;
}
