/*
 * Scales the icon by the canvas's pixel ratio into the caller's image and shows that image, or
 * clears the backdrop when there is no icon.
 */
#include "help/ProgramIcon.h"

#include "app/Resources.h"

void showProgramIcon(platform::Canvas* canvas, QImage& resized) {
    const QImage* icon = QuivelIcon512x512();
    if (!icon) {
        canvas->setBackdrop(nullptr);
        return;
    }
    const qreal ratio = canvas->devicePixelRatioF();
    resized = icon->scaled(canvas->size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The ratio lets the canvas show the larger image at its logical size.
    resized.setDevicePixelRatio(ratio);
    canvas->setBackdrop(&resized);
}
