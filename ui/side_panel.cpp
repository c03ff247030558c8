// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The side panel's controls as the layout places them. Positions are given
// in the window's coordinates, as the layout lists them; the settings view
// and its frame are anchored to the right edge in a layout 671 wide, so with
// the panel open (449 wide) they stand 222 pixels further left.
#include "ui/side_panel.h"

#include "game/match_flow.h"
#include "ui/cell_label.h"
#include "ui/control_style.h"
#include "ui/pictures.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSlider>

#include <algorithm>

namespace stapelino {

namespace {

constexpr int RightAnchorShift = 671 - 449;

const char* const Modes[] = {"Automatik Aus", "Vorschlagen", "Automatik Ein"};
constexpr int RedIndex = 0;
constexpr int BlueIndex = 1;

int indexOf(Side side) {
    return side == Side::Red ? RedIndex : BlueIndex;
}

} // namespace

SidePanel::SidePanel(const CellPictures& pictures, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SidePanel"));
    setGeometry(Left, 0, Width, 274);

    auto place = [this](QWidget* widget, const QString& name, int x, int y, int w, int h) {
        widget->setObjectName(name);
        widget->setGeometry(x - Left, y, w, h);
        return widget;
    };
    auto label = [&](const QString& name, const QString& text, int x, int y, int w = 0, int h = 0) {
        auto* caption = new QLabel(text, this);
        place(caption, name, x, y, w, h);
        if (w == 0) {
            sizedToText_.push_back(caption); // when its view is first shown
        }
        return caption;
    };
    auto bevel = [&](const QString& name, int x, int y, int w, int h) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return place(frame, name, x, y, w, h);
    };
    auto picture = [&](const QString& name, int x, int y, int w, int h, const QPixmap& pixmap) {
        auto* image = new CellLabel(this);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setPixmap(pixmap);
        return place(image, name, x, y, w, h);
    };

    // Picture view.
    QWidget* photo =
        picture(QStringLiteral("Image44"), 225, 0, 209, 273, loadPicture(PhotoPicture));
    QLabel* advert1 =
        label(QStringLiteral("Label11"), QStringLiteral("Hier könnte Ihre "), 296, 208, 132, 20);
    QLabel* advert2 =
        label(QStringLiteral("Label12"), QStringLiteral("Reklame stehen"), 296, 224, 132, 33);
    QLabel* infoLine =
        label(QStringLiteral("Label13"), QStringLiteral("Info: Stapelino-Team"), 296, 248, 133, 18);
    // Text at the top of each box, like every other label.
    advert1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    advert2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    infoLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    photo->setAccessibleName(QStringLiteral("Bild: Wald am Hang"));
    advert1->setFont(boldCaptionFont(16));
    advert2->setFont(boldCaptionFont(16));
    infoLine->setFont(serifFont(11));
    for (QLabel* line : {advert1, advert2, infoLine}) {
        setTextColour(line, RedText);
        setBlackBackground(line);
    }
    pictureView_ = {photo, advert1, advert2, infoLine};

    // Settings view: red's group above, blue's below.
    const int x = -RightAnchorShift;
    const QString Rot = QStringLiteral("Rot");
    const QString Blau = QStringLiteral("Blau");
    QWidget* frame = bevel(QStringLiteral("Bevel4"), x + 447, 0, 205, 273);
    frame->setAccessibleName(QStringLiteral("Seitenleiste"));
    QWidget* redGroup = bevel(QStringLiteral("Bevel2"), x + 470, 16, 161, 113);
    QWidget* blueGroup = bevel(QStringLiteral("Bevel3"), x + 470, 144, 161, 113);
    auto modeList = [&](const QString& name, const QString& side, int y, int initialMode) {
        auto* box = new QComboBox(this);
        // Screen readers here read a list by its current item; what the
        // list sets goes with it as the description.
        box->setAccessibleName(QStringLiteral("Modus ") + side);
        box->setAccessibleDescription(QStringLiteral("Modus ") + side);
        for (const char* mode : Modes) {
            box->addItem(QString::fromUtf8(mode));
        }
        box->setCurrentIndex(initialMode);
        place(box, name, x + 478, y, 145, 21);
        return box;
    };
    auto strengthSlider = [&](const QString& name, const QString& side, int y) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setAccessibleName(QStringLiteral("Stärke ") + side);
        slider->setRange(0, 8);
        // The tooltip tells the number the ticks only hint at.
        connect(slider, &QSlider::valueChanged, slider, [slider](int value) {
            slider->setToolTip(
                QStringLiteral("Stärke %1 von %2").arg(value).arg(slider->maximum()));
        });
        slider->setValue(4);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(2);
        place(slider, name, x + 471, y, 89, 45);
        return slider;
    };
    modeLists_[RedIndex] = modeList(QStringLiteral("ComboBox1"), Rot, 24, ModeManual);
    QLabel* redLevel = label(QStringLiteral("Label4"), QStringLiteral("Level :"), x + 478, 56);
    strengthSliders_[RedIndex] = strengthSlider(QStringLiteral("TrackBar1"), Rot, 80);
    QWidget* redColour =
        picture(QStringLiteral("Image45"), x + 587, 80, 33, 33, pictures[turnPictureOf(Side::Red)]);
    modeLists_[BlueIndex] = modeList(QStringLiteral("ComboBox2"), Blau, 152, ModeAutomatic);
    QLabel* blueLevel = label(QStringLiteral("Label5"), QStringLiteral("Level :"), x + 478, 184);
    strengthSliders_[BlueIndex] = strengthSlider(QStringLiteral("TrackBar2"), Blau, 208);
    QWidget* blueColour = picture(QStringLiteral("Image46"), x + 587, 208, 33, 33,
                                  pictures[turnPictureOf(Side::Blue)]);
    redColour->setAccessibleName(QStringLiteral("Farbe Rot"));
    blueColour->setAccessibleName(QStringLiteral("Farbe Blau"));
    redGroup->setAccessibleName(Rot);
    blueGroup->setAccessibleName(Blau);
    settingsView_ = {frame,     redGroup,
                     blueGroup, modeLists_[RedIndex],
                     redLevel,  strengthSliders_[RedIndex],
                     redColour, modeLists_[BlueIndex],
                     blueLevel, strengthSliders_[BlueIndex],
                     blueColour};

    // Information view, inside the same frame as the settings.
    QLabel* name = label(QStringLiteral("Label6"), QStringLiteral("Stapelino"), 256, 40, 150, 29);
    name->setFont(boldCaptionFont(24));
    setTextColour(name, RedText);
    QLabel* version =
        label(QStringLiteral("Label7"),
              QStringLiteral("Version %1").arg(QStringLiteral(STAPELINO_VERSION)), 256, 80);
    QLabel* credit =
        label(QStringLiteral("Label8"), QStringLiteral("Stapelino-Team, 2026"), 256, 120);
    // The one place that names the home page the build was made for, where
    // the developers are reached too; the manual and the man page point here.
    QLabel* contact =
        label(QStringLiteral("Label9"), QStringLiteral("Kontakt: über die Homepage"), 272, 184);
    QLabel* home = label(QStringLiteral("Label10"), QStringLiteral("Homepage:"), 248, 232);
    QLabel* homeCont =
        label(QStringLiteral("Label14"), QStringLiteral(STAPELINO_HOMEPAGE), 283, 248);
    homeCont->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (QLabel* line : {contact, home, homeCont}) {
        setTextColour(line, BlueText);
    }
    infoView_ = {frame, name, version, credit, contact, home, homeCont};

    showView(SideView::None);
}

std::vector<QWidget*>& SidePanel::controlsOf(SideView view) {
    switch (view) {
    case SideView::Picture:
        return pictureView_;
    case SideView::Settings:
        return settingsView_;
    case SideView::Info:
        return infoView_;
    case SideView::None:
        break;
    }
    static std::vector<QWidget*> none;
    return none;
}

void SidePanel::showView(SideView view) {
    view_ = view;
    const std::vector<QWidget*>& shown = controlsOf(view);
    // A label sized to its text is measured when it is first to be seen:
    // measuring lays its text out, which the views that start hidden need
    // not pay for at start-up.
    std::erase_if(sizedToText_, [&shown](QLabel* label) {
        if (std::find(shown.begin(), shown.end(), label) == shown.end()) {
            return false;
        }
        label->adjustSize();
        return true;
    });
    for (SideView each : {SideView::Picture, SideView::Settings, SideView::Info}) {
        for (QWidget* control : controlsOf(each)) {
            control->setVisible(std::find(shown.begin(), shown.end(), control) != shown.end());
        }
    }
    // Folded, the panel takes no clicks either.
    setVisible(view != SideView::None);
}

int SidePanel::mode(Side side) const {
    return modeList(side)->currentIndex();
}

int SidePanel::strength(Side side) const {
    return strengthSlider(side)->value();
}

QComboBox* SidePanel::modeList(Side side) const {
    return modeLists_[indexOf(side)];
}

QSlider* SidePanel::strengthSlider(Side side) const {
    return strengthSliders_[indexOf(side)];
}

} // namespace stapelino
