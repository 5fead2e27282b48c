#include "ui/qt/control_widget.h"

namespace tilvard::ui::qt {

void placeLike(QWidget& widget, const Control& control) {
    const QRect place(control.left, control.top, control.width, control.height);
    if (widget.geometry() != place) {
        widget.setGeometry(place);
    }
    if (widget.isVisibleTo(widget.parentWidget()) != control.visible) {
        widget.setVisible(control.visible);
    }
}

} // namespace tilvard::ui::qt
