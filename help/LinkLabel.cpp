#include "help/LinkLabel.h"

#include <QMouseEvent>
#include <QPalette>

#include "platform/Controls.h"

namespace {

QFont underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

}  // namespace

LinkLabel::LinkLabel(const QColor& colour, Qt::Alignment alignment, QWidget* parent) : QLabel(parent) {
    // The caption is an address or a topic name, never markup.
    setTextFormat(Qt::PlainText);
    setAlignment(alignment);
    platform::setTextColour(this, colour);
    setFont(underlined(font()));
}

void LinkLabel::changeEvent(QEvent* event) {
    // A link is underlined in whatever font its window gives it.
    if (event->type() == QEvent::FontChange && !font().underline()) setFont(underlined(font()));
    QLabel::changeEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Every button's press is claimed: accepting it makes Qt send its release here, also when the pointer
    // has left the label.
    event->accept();
    pressClaimed_ = true;
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A second button pressed before the first is let go adds no click: a web or mail address would open
    // twice. And a release whose press went elsewhere is no click on the link.
    if (event->buttons() != Qt::NoButton || !pressClaimed_) return;
    pressClaimed_ = false;
    emit MouseUp();
}
