#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/Window.h"

class QColor;
class QImage;
class QLabel;
class QPlainTextEdit;

namespace platform {

// Gives a new control the name its window's layout calls it by and puts it at its place, in window
// coordinates.
template <class Control>
Control* placed(Control* control, const char* name, QRect place) {
    control->setObjectName(QString::fromLatin1(name));
    platform::place(control, place.x(), place.y(), place.width(), place.height());
    return control;
}

// A control with a caption or text, in the layout's font.
template <class Control>
Control* makeTextControl(QWidget* parent, const char* name, const QString& text, const QFont& font,
                         QRect place) {
    auto* control = new Control(text, parent);
    control->setFont(font);
    return placed(control, name, place);
}

// A canvas at its place, showing the picture (nullptr: none).
Canvas* makeCanvas(QWidget* parent, QRect place, const QImage* picture);

// An opaque label at its place: black plain text on the window's white.
QLabel* makeOpaqueLabel(QWidget* parent, QRect place, const QFont& font);

// A read-only text area at its place: plain black text on white, a vertical scroll bar always, none across,
// Tab moves on, and its selection shows only while it has the keyboard focus.
QPlainTextEdit* makeReadOnlyTextArea(QWidget* parent, QRect place);

void setTextColour(QWidget* control, const QColor& colour);
QColor textColour(const QWidget* control);

}  // namespace platform
