#include "platform/Controls.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

namespace platform {
namespace {

// The style draws a frame's lines along the control's edges. On a scaled display a control may begin part
// way into a device pixel: the line then lands on the pixel before the control's first whole one, outside
// what the control may paint, and is lost. There the frame is drawn onto the first and last whole device
// pixels of the control instead.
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
        const QRectF edges = toDevice.mapRect(QRectF(rect()));
        const qreal left = std::ceil(edges.left()), top = std::ceil(edges.top());
        const qreal right = std::floor(edges.right()) - 1, bottom = std::floor(edges.bottom()) - 1;
        // The style's lines run along the logical pixels 0 and width - 1 (height - 1): put their centres on
        // the centres of the whole device pixels at the edges.
        const QTransform frameToDevice((right - left) / (width() - 1), 0, 0, (bottom - top) / (height() - 1),
                                       left + 0.5, top + 0.5);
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
