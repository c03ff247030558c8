#include "app/tform1.h"

#include "ui/cell_label.h"

#include <QComboBox>
#include <QPushButton>

#include <chrono>

using namespace stapelino;

namespace {

constexpr int OuterHeightShort = 300; // board and side panel
constexpr int OuterHeightTall = 440;  // with the diagnostic box below

uint32_t monotonicTickCount() {
    using namespace std::chrono;
    // Milliseconds in 32 bits, wrapping to 0 like any tick counter.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TForm1::TForm1(FormOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (!options_.tickCount) {
        options_.tickCount = monotonicTickCount;
    }
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    PanelOpen = true;
    RestoreSidePanel();
    rng_ = Random(options_.seed.value_or(Random::seedFromClock()));
    for (int n = 0; n < CellPictureCount; ++n) {
        Pics[n] = loadPicture(cellPictureName(n));
    }
    Image[43]->setPixmap(Pics[7]);
    Image[45]->setPixmap(Pics[5]);
    Image[46]->setPixmap(Pics[6]);
    SetOuterHeight(options_.paramCount > 0 ? OuterHeightTall : OuterHeightShort);
    NewBoard();
}

void TForm1::ConnectHandlers() {
    using Handler = void (TForm1::*)();
    const Handler columnHandlers[] = {nullptr,
                                      &TForm1::Button1Click,
                                      &TForm1::Button2Click,
                                      &TForm1::Button3Click,
                                      &TForm1::Button4Click,
                                      &TForm1::Button5Click,
                                      &TForm1::Button6Click,
                                      &TForm1::Button7Click};
    for (int col = 1; col <= Columns; ++col) {
        connect(Button[col], &QPushButton::clicked, this, columnHandlers[col]);
        // Every cell of a column is a click on the column.
        for (int row = TopRow; row <= BottomRow; ++row) {
            connect(Image[(row - 1) * Columns + col], &CellLabel::clicked, this,
                    columnHandlers[col]);
        }
    }
    connect(Button[8], &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button[9], &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button[10], &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button[11], &QPushButton::clicked, this, &TForm1::Button11Click);
}

int TForm1::ModeOf(uint8_t side) const {
    return (side == Red ? ComboBox1 : ComboBox2)->currentIndex();
}
