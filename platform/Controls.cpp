#include "platform/Controls.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

namespace platform {
namespace {

// The style draws a text area's frame one logical pixel wide along its edges, which at a whole scale factor
// lands on whole device pixels. At a fractional one, the area's edges and those of the text and the scroll
// bar within it fall part way into device pixels: the style's line may land outside what the area paints or
// under the text's own white, and the strip left to the frame may be a device pixel wider on one side than
// on another, showing white between the scroll bar and its line. There each side's line, as the style draws
// it, is laid on the device pixels right beside the text and the scroll bar, as many of them on every side as
// the frame's width covers whole.
class ReadOnlyTextArea final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        if (event->type() != QEvent::Paint || ratio == std::floor(ratio) || frameWidth() == 0 ||
            contentsRect().isEmpty())
            return QPlainTextEdit::event(event);
        QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        {
            QPainter style(&frame);
            drawFrame(&style);
        }
        QPainter painter(this);
        const QTransform toDevice = painter.deviceTransform();
        painter.setWorldTransform(toDevice.inverted());  // from here on, device pixels
        // A control paints the device pixels from its edges, each rounded to the nearest pixel boundary; so
        // do the text and the scroll bar, which fill the frame's contents.
        const QRectF contents = toDevice.mapRect(QRectF(contentsRect()));
        const int left = qRound(contents.left()), top = qRound(contents.top());
        const int right = qRound(contents.right()), bottom = qRound(contents.bottom());
        const int line = int(std::floor(ratio * frameWidth()));
        const int across = right - left + 2 * line, down = bottom - top + 2 * line;
        const int edge = frameWidth();
        painter.drawImage(QRect(left - line, top - line, across, line), frame, QRect(0, 0, width(), edge));
        painter.drawImage(QRect(left - line, bottom, across, line), frame,
                          QRect(0, height() - edge, width(), edge));
        painter.drawImage(QRect(left - line, top - line, line, down), frame, QRect(0, 0, edge, height()));
        painter.drawImage(QRect(right, top - line, line, down), frame,
                          QRect(width() - edge, 0, edge, height()));
        return true;
    }
};

}  // namespace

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
    auto* area = new ReadOnlyTextArea(parent);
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
