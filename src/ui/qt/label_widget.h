#pragma once

#include "ui/label.h"
#include "ui/qt/control_widget.h"

#include <QLabel>
#include <string>

namespace tilvard::ui::qt {

// Shows a ui::Label: one line of its text in its font and colour, left-aligned and vertically
// centred, cut at the right edge. The font grows with the window's zoom.
class LabelWidget : public QLabel {
public:
    LabelWidget(Label& label, EventSink& sink, QWidget* parent);

    // Mirrors place, visibility, hint, text and font; touches the widget only where they
    // changed.
    void refresh();

    const Label& label() const { return label_; }

private:
    Label& label_;
    EventSink& sink_;
    std::string textShown_;
    Font fontShown_;
    int zoomShown_ = 0;
};

} // namespace tilvard::ui::qt
