// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/side.h"
#include "ui/cell_pictures.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QSlider;

namespace stapelino {

// What the side panel right of the board shows.
enum class SideView {
    None,     // folded away: nothing
    Picture,  // the photograph and the advertising lines
    Settings, // each side's mode and strength
    Info,     // the program's name, version and where to learn more
};

// The side panel: its three views and the switching between them. Each view
// is one list of controls, and showing a view sets every control of every
// list, so no control can be left over from the view before.
class SidePanel : public QWidget {
    Q_OBJECT

  public:
    // Where the panel stands in the window, and how wide it is.
    static constexpr int Left = 225;
    static constexpr int Width = 209;

    SidePanel(const CellPictures& pictures, QWidget* parent);

    void showView(SideView view);
    SideView view() const { return view_; }

    // The index of the side's mode list (-1 when nothing is selected) and
    // the position of its strength slider, read as they stand now.
    int mode(Side side) const;
    int strength(Side side) const;

    // The settings controls, for the window's keyboard order.
    QComboBox* modeList(Side side) const;
    QSlider* strengthSlider(Side side) const;

  private:
    std::vector<QWidget*>& controlsOf(SideView view);

    QComboBox* modeLists_[2] = {};
    QSlider* strengthSliders_[2] = {};
    std::vector<QWidget*> pictureView_;
    std::vector<QWidget*> settingsView_;
    std::vector<QWidget*> infoView_;
    std::vector<QLabel*> sizedToText_; // not yet: their view has not been shown
    SideView view_ = SideView::None;
};

} // namespace stapelino
