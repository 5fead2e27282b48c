/*
 * Draws a form button by hand and turns mouse input into its click. Painting works from a snapshot
 * of the button's properties, which refresh compares with the present ones and replaces when they
 * differ, asking for a repaint. The mouse handlers keep the pressed, inside and hovered flags and
 * ask for a repaint where the look may depend on them. A left press arms the button, and its
 * release over the widget hands the click to the event sink.
 */
#include "ui/qt/speed_button_widget.h"

#include "ui/qt/font_mapping.h"

#include <QMouseEvent>
#include <QPainter>

namespace tilvard::ui::qt {
namespace {

// One ring of a bevel: the top and left edges in one colour, the bottom and right in another.
void drawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    // Drawn after the top and left, so the top-right and bottom-left corners take this colour.
    // QRect's bottom and right are the last pixels inside: 9 for a ring 10 wide at 0.
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

} // namespace

SpeedButtonWidget::SpeedButtonWidget(SpeedButton& button, EventSink& sink, QWidget* parent)
    : QWidget(parent), button_(button), sink_(sink) {
    setObjectName(QString::fromStdString(button.name()));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
    look_ = lookOf(button_);
    caption_ = QString::fromStdString(look_.caption);
    setFont(toQFont(button_.font));
    setAccessibleName(caption_.isEmpty() ? objectName() : caption_);
    placeLike(*this, button_, sink_.zoom());
}

SpeedButtonWidget::Look SpeedButtonWidget::lookOf(const SpeedButton& button) {
    // Holds the button properties that painting uses; one left out here could change without
    // refresh noticing it.
    return {button.caption,     button.font.name, button.font.height,
            button.font.colour, button.enabled,   button.flat};
}

void SpeedButtonWidget::refresh() {
    placeLike(*this, button_, sink_.zoom());
    Look now = lookOf(button_);
    if (now == look_) {
        return;
    }
    if (now.fontName != look_.fontName || now.fontHeight != look_.fontHeight) {
        setFont(toQFont(button_.font));
    }
    if (now.caption != look_.caption) {
        caption_ = QString::fromStdString(now.caption);
        setAccessibleName(caption_.isEmpty() ? objectName() : caption_);
    }
    if (!now.enabled) {
        pressed_ = false; // a button disabled while held takes no click at the release
    }
    // Replaced last, because the comparisons above need the old look.
    look_ = std::move(now);
    update();
}

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in the form's pixels and scaled by the zoom as a whole, so a bevel line stays one
    // block of pixels wide.
    const int zoom = sink_.zoom();
    painter.scale(zoom, zoom);
    // The active colours also in a disabled window: the button's own state decides the look.
    auto colour = [this](QPalette::ColorRole role) {
        return palette().color(QPalette::Active, role);
    };
    // The painter is already scaled, so the widget's size is divided back into form pixels: 46
    // wide at zoom 2 is 23.
    const QRect whole(0, 0, width() / zoom, height() / zoom);
    painter.fillRect(whole, colour(QPalette::Button));

    const bool sunk = showsDown();
    if (sunk) {
        drawRing(painter, whole, colour(QPalette::Shadow), colour(QPalette::Light));
        drawRing(painter, whole.adjusted(1, 1, -1, -1), colour(QPalette::Dark),
                 colour(QPalette::Button));
    } else if (!look_.flat) {
        drawRing(painter, whole, colour(QPalette::Light), colour(QPalette::Shadow));
        drawRing(painter, whole.adjusted(1, 1, -1, -1), colour(QPalette::Button),
                 colour(QPalette::Dark));
    } else if (hovered_ && look_.enabled) {
        drawRing(painter, whole, colour(QPalette::Light), colour(QPalette::Dark));
    }

    if (caption_.isEmpty()) {
        return;
    }
    // The caption moves one form pixel right and down with the sunken bevel.
    const QRect text = sunk ? whole.translated(1, 1) : whole;
    if (look_.enabled) {
        painter.setPen(toQColor(look_.fontColour));
        painter.drawText(text, Qt::AlignCenter, caption_);
    } else {
        // A disabled caption looks engraved: a light copy one pixel right and down, then the dark
        // one over it. In the other order the light copy would cover the dark strokes.
        painter.setPen(colour(QPalette::Light));
        painter.drawText(text.translated(1, 1), Qt::AlignCenter, caption_);
        painter.setPen(colour(QPalette::Dark));
        painter.drawText(text, Qt::AlignCenter, caption_);
    }
}

void SpeedButtonWidget::setPressed(bool pressed, bool inside) {
    // Moves that change neither flag cost no repaint.
    if (pressed != pressed_ || inside != pointerInside_) {
        pressed_ = pressed;
        pointerInside_ = inside;
        update();
    }
}

void SpeedButtonWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && look_.enabled) {
        setPressed(true, true);
    }
}

void SpeedButtonWidget::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_) {
        // Qt keeps sending moves here while the button is held outside, so sliding off and back
        // switches the inside flag and leaves the press alive.
        setPressed(true, rect().contains(event->position().toPoint()));
    }
}

// As a push button does, the click happens at the release, and only over the button.
void SpeedButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // Cleared before the click is delivered, so the handler runs with the button already released.
    setPressed(false, false);
    // Asks the button itself, not the snapshot, since it may have been disabled after the last
    // refresh.
    if (inside && button_.enabled) {
        sink_.deliver([this] { button_.click(); });
    }
}

void SpeedButtonWidget::enterEvent(QEnterEvent*) {
    hovered_ = true;
    // Only a flat button draws its ring on hover, so the others need no repaint.
    if (look_.flat) {
        update();
    }
}

void SpeedButtonWidget::leaveEvent(QEvent*) {
    hovered_ = false;
    if (look_.flat) {
        update();
    }
}

} // namespace tilvard::ui::qt
