// The side panel right of the board: a picture, the settings, the
// information about the program, or folded away. The picture view or the
// folded panel is its resting state (PanelOpen); the settings and the
// information are looked at briefly and give way to the resting state as soon
// as play goes on.
#include "app/tform1.h"
#include "ui/cell_label.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <initializer_list>

namespace {
constexpr int OuterWidthOpen = 457;
constexpr int OuterWidthFolded = 247;
const QString OpenCaption = QStringLiteral("<");
const QString FoldedCaption = QStringLiteral(">");

void setAllVisible(bool visible, std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        widget->setVisible(visible);
    }
}
} // namespace

void TForm1::HideSideViews() {
    setAllVisible(false,
                  {Image[44], Label[11], Label[12], Label[13], Bevel[2],  Bevel[3],  ComboBox1,
                   ComboBox2, Image[45], Image[46], Label[4],  Label[5],  TrackBar1, TrackBar2,
                   Label[6],  Label[7],  Label[8],  Label[9],  Label[10], Label[14], Bevel[4]});
}

void TForm1::ShowPictureView() {
    HideSideViews();
    Button[11]->setText(OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    setAllVisible(true, {Image[44], Label[11], Label[12], Label[13]});
    PanelOpen = true;
}

void TForm1::ShowSettingsView() {
    HideSideViews();
    Button[11]->setText(OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    setAllVisible(true, {Bevel[2], Bevel[3], Bevel[4], ComboBox1, ComboBox2, Image[45], Image[46],
                         Label[4], Label[5], TrackBar1, TrackBar2});
}

void TForm1::ShowInfoView() {
    HideSideViews();
    Button[11]->setText(OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    setAllVisible(true, {Bevel[4], Label[6], Label[7], Label[8], Label[9], Label[10], Label[14]});
}

void TForm1::CollapseSidePanel() {
    HideSideViews();
    SetOuterWidth(OuterWidthFolded);
    Button[11]->setText(FoldedCaption);
    PanelOpen = false;
}

void TForm1::RestoreSidePanel() {
    if (PanelOpen) {
        ShowPictureView();
    } else {
        CollapseSidePanel();
    }
}

void TForm1::Button11Click() {
    if (Button[11]->text() == FoldedCaption) {
        ShowPictureView();
    } else {
        PanelOpen = false;
        CollapseSidePanel();
    }
}
