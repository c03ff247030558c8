#pragma once

#include <QLabel>

namespace stapelino {

// A picture control that can be clicked, like the board's cells.
class CellLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    // A click completes when the button is released over the picture, as
    // with a push button.
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace stapelino
