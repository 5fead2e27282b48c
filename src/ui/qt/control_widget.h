#pragma once

#include "ui/component.h"

#include <QWidget>
#include <functional>

namespace tilvard::ui::qt {

// What a control's widget needs from the window that shows the form.
class EventSink {
public:
    virtual ~EventSink() = default;
    // Runs one handler of the form as a delivered event: a failure it raises is reported to the
    // user, and afterwards the window mirrors the form's state. False when the handler failed
    // or was not run (another handler is still running, or the window has closed).
    virtual bool deliver(const std::function<void()>& handler) = 0;
    // The whole factor 1..4 by which the window shows the form at present: a control at
    // (left, top) of size w x h covers (zoom left, zoom top), zoom w x zoom h logical pixels.
    virtual int zoom() const = 0;
};

// Gives the widget the control's place (scaled by the zoom), visibility and hint as its
// tooltip; touches the widget only where they differ, since this runs after every delivered
// event.
void placeLike(QWidget& widget, const Control& control, int zoom);

} // namespace tilvard::ui::qt
