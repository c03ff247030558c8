// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The heatmap files: a PNG that Qt reads back, an SVG with its title, and the
// colours of a lost and a won pairing told apart.

#include "arena/heatmap_plot.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace stapelino::arena {
namespace {

MatrixResult sampleResult() {
    const auto count = static_cast<PlayerId>(players::playerTypes().size());
    MatrixResult result;
    result.games = 10;
    result.score.assign(count, std::vector<std::optional<double>>(count));
    result.rating.assign(count, 0.0);
    for (PlayerId a = 0; a < count; ++a) {
        result.players.push_back(a);
        for (PlayerId b = 0; b < count; ++b) {
            if (a != b) {
                // The higher player always wins.
                result.score[a][b] = a > b ? 1.0 : 0.0;
            }
        }
        result.rating[a] = 100.0 * a;
    }
    return result;
}

std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::to_string(::getpid()) + "_arena_plot_" + name);
}

TEST(ArenaPlot, PngShowsWinsAndLossesInDifferentColours) {
    const auto path = tempFile("table.png");
    ASSERT_EQ(writeHeatmap(sampleResult(), path.string(), PlotFormat::Png), "");
    QImage image(QString::fromStdString(path.string()));
    std::filesystem::remove(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 600);
    EXPECT_GT(image.height(), 500);

    // Count reddish and bluish pixels: both colours of the scale appear.
    int red = 0;
    int blue = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 150 && c.blue() < 90;
            blue += c.blue() > 120 && c.red() < 80;
        }
    }
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
}

TEST(ArenaPlot, SvgCarriesTitleAndLabels) {
    const auto path = tempFile("table.svg");
    ASSERT_EQ(writeHeatmap(sampleResult(), path.string(), PlotFormat::Svg), "");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    const std::string svg = text.str();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("How strong is each level?"), std::string::npos);
    EXPECT_NE(svg.find("perfect"), std::string::npos);
}

TEST(ArenaPlot, UnwritablePathIsReportedInOneLine) {
    const std::string error =
        writeHeatmap(sampleResult(), "/nonexistent/dir/table.png", PlotFormat::Png);
    EXPECT_EQ(error,
              "--plot: cannot write '/nonexistent/dir/table.png': No such file or directory");
}

} // namespace
} // namespace stapelino::arena
