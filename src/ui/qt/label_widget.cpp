/*
 * Keeps a QLabel in step with a form label. The constructor sets the fixed properties and ends
 * with a refresh; later refreshes compare the label with the text, font and zoom last shown and
 * set what differs, which spares Qt needless layout and repainting.
 */
#include "ui/qt/label_widget.h"

#include "ui/qt/font_mapping.h"

namespace tilvard::ui::qt {

LabelWidget::LabelWidget(Label& label, EventSink& sink, QWidget* parent)
    : QLabel(parent), label_(label), sink_(sink) {
    setObjectName(QString::fromStdString(label.name()));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    refresh();
}

void LabelWidget::refresh() {
    placeLike(*this, label_, sink_.zoom());
    if (wordWrap() != label_.wordWrap) {
        setWordWrap(label_.wordWrap);
    }
    if (label_.text != textShown_) {
        textShown_ = label_.text;
        setText(QString::fromStdString(textShown_));
    }
    const Font& font = label_.font;
    // The remembered zoom starts at 0, so at a zoom of 1 or more the first refresh sets the font
    // even if it equals a default Font.
    if (zoomShown_ != sink_.zoom() || font.name != fontShown_.name ||
        font.height != fontShown_.height || font.colour != fontShown_.colour) {
        zoomShown_ = sink_.zoom();
        fontShown_ = font;
        QFont shown = toQFont(font);
        shown.setPixelSize(pixelSizeFor(font.height) * zoomShown_);
        setFont(shown);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, toQColor(font.colour));
        setPalette(colours);
    }
}

} // namespace tilvard::ui::qt
