#include "platform/Controls.h"

#include <QColor>
#include <QLabel>
#include <QPlainTextEdit>

namespace platform {

Canvas* makeCanvas(QWidget* parent, QRect place, const QImage* picture) {
    auto* canvas = new Canvas(parent);
    platform::place(canvas, place.x(), place.y(), place.width(), place.height());
    canvas->setBackdrop(picture);
    return canvas;
}

QLabel* makeOpaqueLabel(QWidget* parent, QRect place, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    platform::place(label, place.x(), place.y(), place.width(), place.height());
    return label;
}

QPlainTextEdit* makeReadOnlyTextArea(QWidget* parent, QRect place) {
    auto* area = new QPlainTextEdit(parent);
    platform::place(area, place.x(), place.y(), place.width(), place.height());
    area->setReadOnly(true);
    area->setTabChangesFocus(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    area->setPalette(palette);
    return area;
}

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

QColor textColour(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

}  // namespace platform
