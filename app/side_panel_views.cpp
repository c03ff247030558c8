// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which view the side panel shows, and how wide the window is for it. The
// picture view or the folded panel is the resting state (panelOpen_); the
// settings and the information are looked at briefly and give way to the
// resting state as soon as play goes on.
#include "app/tform1.h"

#include "ui/side_panel.h"

#include <QPushButton>

using namespace stapelino;

namespace {
constexpr int OuterWidthOpen = 457;
constexpr int OuterWidthFolded = 247;
const QString OpenCaption = QStringLiteral("<");
const QString FoldedCaption = QStringLiteral(">");

void setFoldCaption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    const QString action = caption == FoldedCaption ? QStringLiteral("Seitenleiste ausklappen")
                                                    : QStringLiteral("Seitenleiste einklappen");
    button->setAccessibleName(action);
    button->setToolTip(action);
}
} // namespace

void TForm1::HideSideViews() {
    panel_->showView(SideView::None);
}

void TForm1::ShowPictureView() {
    setFoldCaption(foldButton_, OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    panel_->showView(SideView::Picture);
    panelOpen_ = true;
}

void TForm1::ShowSettingsView() {
    setFoldCaption(foldButton_, OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    panel_->showView(SideView::Settings);
}

void TForm1::ShowInfoView() {
    setFoldCaption(foldButton_, OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    panel_->showView(SideView::Info);
}

void TForm1::CollapseSidePanel() {
    HideSideViews();
    SetOuterWidth(OuterWidthFolded);
    setFoldCaption(foldButton_, FoldedCaption);
    panelOpen_ = false;
}

void TForm1::RestoreSidePanel() {
    if (panelOpen_) {
        ShowPictureView();
    } else {
        CollapseSidePanel();
    }
}

void TForm1::Button11Click() {
    if (foldButton_->text() == FoldedCaption) {
        ShowPictureView();
    } else {
        CollapseSidePanel();
    }
}
