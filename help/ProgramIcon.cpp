#include "help/ProgramIcon.h"

#include "app/Resources.h"

void showProgramIcon(platform::Canvas* canvas, QImage& resized) {
    const QImage* icon = QuivelIcon512x512();
    if (!icon) {
        canvas->setBackdrop(nullptr);
        return;
    }
    resized = icon->scaled(canvas->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    canvas->setBackdrop(&resized);
}
