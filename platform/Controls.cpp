#include "platform/Controls.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace platform {
namespace {

// The style draws a frame's lines along the control's edges. On a scaled display a control may begin or end
// part way into a device pixel: a line then lands on a pixel outside what the control may paint, or under
// the text's own white, and is lost. There the frame is drawn onto the outermost device pixels the control
// paints, which the text and the scroll bar, a whole logical pixel further in, never reach.
class ReadOnlyTextArea final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Paint || qFuzzyCompare(devicePixelRatioF(), 1.0) || width() < 2 ||
            height() < 2)
            return QPlainTextEdit::event(event);
        QPainter painter(this);
        const QTransform toDevice = painter.deviceTransform();
        // The device pixels a control paints run from its edges, each rounded to the nearest pixel boundary.
        const QRectF edges = toDevice.mapRect(QRectF(rect()));
        const QRect pixels(QPoint(qRound(edges.left()), qRound(edges.top())),
                           QPoint(qRound(edges.right()) - 1, qRound(edges.bottom()) - 1));
        // The style's lines run along the logical pixels 0 and width - 1 (height - 1): put their centres on
        // the centres of the outermost of those device pixels.
        const QTransform frameToDevice(qreal(pixels.width() - 1) / (width() - 1), 0, 0,
                                       qreal(pixels.height() - 1) / (height() - 1), pixels.left() + 0.5,
                                       pixels.top() + 0.5);
        painter.setWorldTransform(frameToDevice * toDevice.inverted());
        drawFrame(&painter);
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
