// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which view the side panel shows, and how wide the window is for it. The
// picture view or the folded panel is the resting state (panelOpen_); the
// settings and the information are looked at briefly and give way to the
// resting state as soon as play goes on.
#include "app/tform1.h"

#include "ui/accessible_text.h"
#include "ui/side_panel.h"

#include <QPlainTextEdit>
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
    // Every click on the board restores the panel: the name is told again
    // only when it changes.
    updateAccessibleName(button, action);
    button->setToolTip(action);
}
} // namespace

void TForm1::HideSideViews() {
    ShowSideView(SideView::None);
}

void TForm1::ShowPictureView() {
    setFoldCaption(foldButton_, OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    ShowSideView(SideView::Picture);
    panelOpen_ = true;
}

void TForm1::ShowSettingsView() {
    setFoldCaption(foldButton_, OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    ShowSideView(SideView::Settings);
}

void TForm1::ShowInfoView() {
    setFoldCaption(foldButton_, OpenCaption);
    SetOuterWidth(OuterWidthOpen);
    ShowSideView(SideView::Info);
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

void TForm1::ShowSideView(SideView view) {
    QWidget* focused = focusWidget();
    panel_->showView(view);
    // A control that goes out of sight hands the focus on by itself, and
    // after the settings comes the diagnostic box, where the keys 1 to 7 would
    // then type digits instead of playing. The focus goes on to the next
    // control still in sight instead, passing the box by: after the panel's
    // controls, that is column 1's button.
    if (focused != nullptr && focused != log_ &&
        (focusWidget() == log_ || !focused->isVisibleTo(this))) {
        NextFocusAfter(focused)->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* TForm1::NextFocusAfter(QWidget* control) const {
    for (QWidget* next = control->nextInFocusChain(); next != control;
         next = next->nextInFocusChain()) {
        if (next != log_ && isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) != 0) {
            return next;
        }
    }
    return columnButtons_.front();
}
