#pragma once

#include <QImage>

#include "platform/Window.h"

// Shows the program icon on the canvas, resized to exactly the canvas's size whatever the icon's own
// proportions, without smoothing, so the icon's hard edges stay hard. On a scaled display it is resized to
// the canvas's size in the display's own pixels, which the display then shows one for one. `resized` keeps
// the picture for as long as the canvas shows it. Without an icon file the canvas stays empty.
void showProgramIcon(platform::Canvas* canvas, QImage& resized);
