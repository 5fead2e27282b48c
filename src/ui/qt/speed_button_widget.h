#pragma once

#include "ui/qt/control_widget.h"
#include "ui/speed_button.h"

#include <QFont>
#include <QWidget>

namespace tilvard::ui::qt {

// Shows a ui::SpeedButton in the classic way, scaled as a whole by the window's zoom: a raised
// bevel, or none while it is flat (a flat button shows a thin bevel under the pointer), sunk while
// pressed; the caption centred in the button's font and colour, embossed grey while the button is
// disabled. The look is drawn from the button's own state, so a disabled window (the info job)
// still shows which buttons are enabled. A left click on an enabled button reaches its onClick; a
// disabled one takes no clicks.
class SpeedButtonWidget : public QWidget {
public:
    SpeedButtonWidget(SpeedButton& button, EventSink& sink, QWidget* parent);

    // Mirrors place, visibility, caption, font, enabled and flat state; repaints on a change.
    void refresh();

    const SpeedButton& button() const { return button_; }
    // The state the widget shows at present.
    bool showsEnabled() const { return look_.enabled; }
    bool showsFlat() const { return look_.flat; }
    bool showsDown() const { return pressed_ && pointerInside_; }
    const QString& shownCaption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Look {
        std::string caption;
        std::string fontName;
        int fontHeight = 0;
        Colour fontColour = 0;
        bool enabled = true;
        bool flat = false;
        friend bool operator==(const Look&, const Look&) = default;
    };

    static Look lookOf(const SpeedButton& button);
    void setPressed(bool pressed, bool inside);

    SpeedButton& button_;
    EventSink& sink_;
    Look look_;
    QString caption_;
    bool pressed_ = false;       // the left button went down here and is still held
    bool pointerInside_ = false; // ... and the pointer is over the button
    bool hovered_ = false;
};

} // namespace tilvard::ui::qt
