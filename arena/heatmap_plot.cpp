// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arena/heatmap_plot.h"

#include "cli/quoting.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace stapelino::arena {

namespace {

// Draws a matrix result as a PNG or SVG picture in memory and then writes the finished bytes to a
// file. `writeHeatmap` sees to it that a Qt application exists, `draw` sets up an image or an SVG
// generator, and `paint` puts the same picture on either one. `Layout` works out the size from the
// number of players and the pixel constants below, and `paint` places its parts by the same
// constants, so the two have to change together. The application must be there before any text is
// drawn and stay until the drawing is done.
constexpr int Margin = 24;
constexpr int TitleHeight = 56;
constexpr int LabelWidth = 72;
constexpr int HeaderHeight = 32;
// Side of a score cell and also the row height of the rating bars, so one bar per player fits
// exactly beside the grid.
constexpr int Cell = 54;
constexpr int GapToRatings = 40;
constexpr int RatingsWidth = 260;
constexpr int ScaleHeight = 16;
// Must hold what `paint` puts under the grid: a gap of 22, the scale of 16, a gap of 2 and labels
// of 18, together 58.
constexpr int ScaleBlock = 64;

// The picture grows with the number of players.
struct Layout {
    int count;
    int grid;
    int width;
    int height;

    // Members are initialized in the order they are declared, so `count` and `grid` must stay
    // ahead of the sizes that use them. Six players give a grid of 6 * 54 = 324, a width of 744
    // and a height of 524. Without players the grid still has the size of one cell.
    explicit Layout(const MatrixResult& result)
        : count(static_cast<int>(result.players.size())), grid(Cell * std::max(count, 1)),
          width(Margin + LabelWidth + grid + GapToRatings + RatingsWidth + Margin),
          height(Margin + TitleHeight + HeaderHeight + grid + ScaleBlock + Margin) {}
};

// Scores run from red (the row player loses every game) through a pale
// middle (even) to blue (it wins every game), the colours of the two sides.
QColor scoreColour(double score) {
    const QColor low(0xc0, 0x39, 0x2b);
    const QColor mid(0xf7, 0xf4, 0xe9);
    const QColor high(0x1f, 0x5f, 0xa8);
    // Each half of the range has its own blend, with `t` running from 0 to 1 inside it. A score of
    // 0.75 is in the upper half with t = 0.5, so its red part is halfway from 247 to 31, which is
    // 139. A score of 0.5 gives the middle colour exactly. Scores are expected to lie between 0
    // and 1.
    const bool upper = score >= 0.5;
    const double t = upper ? (score - 0.5) * 2 : score * 2;
    const QColor& from = upper ? mid : low;
    const QColor& to = upper ? high : mid;
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// Keeps the number readable on its cell: the blue end has a lightness of about 0.39 and gets white
// text, the pale middle about 0.94 and gets black.
QColor textOn(const QColor& fill) {
    return fill.lightnessF() < 0.55 ? Qt::white : Qt::black;
}

// Sizes are in pixels, not points, because the image and the SVG generator may differ in
// resolution and the text has to fit boxes laid out in pixels.
QFont font(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QString nameOf(PlayerId id) {
    return QString::fromStdString(players::playerName(id));
}

// Works from the title down to the grid, the scale and the ratings. Pen and font stay set on the
// painter from one block to the next, so each block sets what it needs: after the cells, for one,
// the pen still has the text colour of the last cell.
void paint(QPainter& p, const MatrixResult& result) {
    const Layout layout(result);
    const int width = layout.width;
    const int grid = layout.grid;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The image starts with undefined pixels and an SVG without a background, so the whole area
    // has to be painted first.
    p.fillRect(QRect(0, 0, width, layout.height), Qt::white);

    p.setPen(Qt::black);
    p.setFont(font(20, true));
    p.drawText(QRect(Margin, Margin, width - 2 * Margin, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("How strong is each level? Score of the row player against the "
                              "column player"));
    p.setFont(font(13));
    p.drawText(QRect(Margin, Margin + 28, width - 2 * Margin, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("win 1, draw \u00bd; %1 games a pair").arg(result.games));
    const std::vector<PlayerId>& players = result.players;
    const int count = layout.count;

    const int gridLeft = Margin + LabelWidth;
    const int gridTop = Margin + TitleHeight + HeaderHeight;

    p.setFont(font(14, true));
    // Column k and row k belong to the same player, which puts the pairings of a player with
    // itself on the diagonal.
    for (int k = 0; k < count; ++k) {
        p.drawText(QRect(gridLeft + k * Cell, gridTop - HeaderHeight, Cell, HeaderHeight),
                   Qt::AlignCenter, nameOf(players[k]));
        p.drawText(QRect(Margin, gridTop + k * Cell, LabelWidth - 8, Cell),
                   Qt::AlignRight | Qt::AlignVCenter, nameOf(players[k]));
    }

    p.setFont(font(13));
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < count; ++c) {
            const QRect cell(gridLeft + c * Cell, gridTop + r * Cell, Cell, Cell);
            // `r` and `c` are only places in the picture; the table is indexed by player id. A
            // pair without a score, such as the diagonal, becomes a grey cell with a dash.
            const auto& score = result.score[players[r]][players[c]];
            const QColor fill = score ? scoreColour(*score) : QColor(0xdd, 0xdd, 0xdd);
            p.fillRect(cell, fill);
            p.setPen(textOn(fill));
            p.drawText(cell, Qt::AlignCenter,
                       score ? QString::number(*score, 'f', 2) : QStringLiteral("\u2013"));
        }
    }
    // The lines come after the cells, whose fills would otherwise cover them. One more line than
    // there are cells closes the far edge.
    p.setPen(QPen(Qt::white, 1));
    for (int k = 0; k <= count; ++k) {
        p.drawLine(gridLeft + k * Cell, gridTop, gridLeft + k * Cell, gridTop + grid);
        p.drawLine(gridLeft, gridTop + k * Cell, gridLeft + grid, gridTop + k * Cell);
    }

    // The colour scale under the grid.
    const int scaleTop = gridTop + grid + 22;
    QLinearGradient gradient(gridLeft, 0, gridLeft + grid, 0);
    // The colour changes in a straight line on each side of 0.5, and the stop at k = 5 falls right
    // on the bend, so the scale shows the same colours as the cells.
    for (int k = 0; k <= 10; ++k) {
        gradient.setColorAt(k / 10.0, scoreColour(k / 10.0));
    }
    p.fillRect(QRect(gridLeft, scaleTop, grid, ScaleHeight), gradient);
    p.setPen(Qt::black);
    p.setFont(font(12));
    const QStringList ticks = {QStringLiteral("0 (row loses all)"), QStringLiteral("0.5"),
                               QStringLiteral("1 (row wins all)")};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The three labels share one rectangle as wide as the grid; only their alignment sets them
    // apart.
    for (int k = 0; k < 3; ++k) {
        p.drawText(QRect(gridLeft, scaleTop + ScaleHeight + 2, grid, 18), aligns[k] | Qt::AlignTop,
                   ticks[k]);
    }

    // The ratings, highest first, as labelled bars.
    const int left = gridLeft + grid + GapToRatings;
    p.setFont(font(14, true));
    p.drawText(QRect(left, gridTop - HeaderHeight, RatingsWidth, HeaderHeight),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Rating (strength 0 = 0)"));
    // Starting at 1 keeps the divisor of the bar lengths positive even when no rating is above 0.
    double top = 1;
    for (const PlayerId id : players) {
        top = std::max(top, result.rating[id]);
    }
    const int barLeft = left + 70;
    // Leaves 70 pixels for the name before the bar and 50 for the number after the longest one.
    const int barSpan = RatingsWidth - 70 - 50;
    p.setFont(font(13));
    const std::vector<PlayerId> order = byRating(result);
    for (size_t k = 0; k < order.size(); ++k) {
        const PlayerId id = order[k];
        const int y = gridTop + static_cast<int>(k) * Cell;
        p.setPen(Qt::black);
        p.drawText(QRect(left, y, 64, Cell), Qt::AlignRight | Qt::AlignVCenter, nameOf(id));
        // With a top rating of 600, a rating of 300 gets 300 / 600 * 140 = 70 pixels. A negative
        // rating counts as 0 here and shows as a bar one pixel wide, but the number beside it
        // keeps its sign.
        const int length =
            static_cast<int>(std::lround(std::max(0.0, result.rating[id]) / top * barSpan));
        p.fillRect(QRect(barLeft, y + Cell / 4, std::max(length, 1), Cell / 2),
                   QColor(0x55, 0x55, 0x55));
        p.drawText(QRect(barLeft + length + 6, y, 60, Cell), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(result.rating[id], 'f', 0));
    }
}

// Drawing text needs a font database, which Qt sets up with an application
// object; on the offscreen platform, whatever the environment names, since a
// picture needs no display. Made for the drawing and gone after it, unless
// the caller has one already.
std::unique_ptr<QGuiApplication> applicationForDrawing() {
    if (QGuiApplication::instance() != nullptr) {
        return nullptr;
    }
    // Qt's notes about the offscreen session (no runtime folder and the like)
    // are no business of the arena's user; its errors are reported by result.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Qt ends the program after a fatal message, so this text is the only word the user gets
        // about the cause.
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
    // Qt keeps references to `argc` and `argv` for as long as the application lives, so they must
    // outlast this function. The count leaves out the closing null pointer.
    static int argc = 3;
    static char name[] = "stapelino-arena";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The picture's bytes in the format asked for, drawn in memory, so that
// writing them is one checked step.
QByteArray draw(const MatrixResult& result, PlotFormat format) {
    const Layout layout(result);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PlotFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(layout.width, layout.height));
        svg.setViewBox(QRect(0, 0, layout.width, layout.height));
        svg.setTitle(QStringLiteral("How strong is each level?"));
        // Declared last, so it is destroyed first: the painter finishes the SVG while the
        // generator and the buffer are still there.
        QPainter painter(&svg);
        paint(painter, result);
    } else {
        QImage image(layout.width, layout.height, QImage::Format_RGB32);
        {
            // The inner block ends the painting before the image is saved.
            QPainter painter(&image);
            paint(painter, result);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

} // namespace

std::string writeHeatmap(const MatrixResult& result, const std::string& path, PlotFormat format) {
    QByteArray bytes;
    {
        // The bytes own their data and outlive the application, which is gone before the file is
        // touched.
        const std::unique_ptr<QGuiApplication> app = applicationForDrawing();
        bytes = draw(result, format);
    }
    // Cleared so that a value left over from the drawing is not given as the reason for a failed
    // write.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.constData(), bytes.size());
    // Closing flushes the stream, and a full disk may show only then, so the check comes after it.
    // A failed open or write is still seen there, because the stream keeps its error state.
    file.close();
    if (bytes.isEmpty() || !file) {
        // Saved at once, since building the message may change `errno`. When it is 0, as it can be
        // when the drawing gave no bytes, the message names no reason.
        const int error = errno;
        return "--plot: cannot write " + cli::quoteForMessage(path, cli::MaxQuotedPathBytes) +
               (error != 0 ? std::string(": ") + std::strerror(error) : std::string());
    }
    return {};
}

} // namespace stapelino::arena
