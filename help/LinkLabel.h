#pragma once

#include <QColor>
#include <QLabel>

// A one-line label that acts as a hyperlink, in the help window and the About box alike. The pointer shows
// a pointing hand while it is over the label and the arrow once it leaves. A press of any button claims the
// mouse, and the release of that press is the click, wherever the pointer is by then: the link acts on
// `MouseUp`. With several buttons down it is one click, ending when the last of them is let go. Nothing else
// changes, no colour, no highlight and no sound.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QColor& colour, Qt::Alignment alignment, QWidget* parent);

signals:
    void MouseUp();

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressClaimed_ = false;
};
