#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/Window.h"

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

}  // namespace platform
