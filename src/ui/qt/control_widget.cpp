/*
 * Compares before each setter, so an unchanged control causes no Qt layout or repaint work.
 */
#include "ui/qt/control_widget.h"

namespace tilvard::ui::qt {

void placeLike(QWidget& widget, const Control& control, int zoom) {
    const QRect place(control.left * zoom, control.top * zoom, control.width * zoom,
                      control.height * zoom);
    if (widget.geometry() != place) {
        widget.setGeometry(place);
    }
    // Asks for visibility relative to the parent, so a window not yet shown doesn't make its
    // visible controls look hidden.
    if (widget.isVisibleTo(widget.parentWidget()) != control.visible) {
        widget.setVisible(control.visible);
    }
    const QString hint = QString::fromStdString(control.hint);
    if (widget.toolTip() != hint) {
        widget.setToolTip(hint);
    }
}

} // namespace tilvard::ui::qt
