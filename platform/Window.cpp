/*
 * Gives each program window a fixed-size white Canvas, placement on its first show and a close
 * rule, and keeps every built window in a shared registry until it is destroyed. closeEvent lets a
 * close through only for a window with a close box or after closeWindow, then marks it closed and
 * calls unregister and Event_Close once. The free helpers place controls in content coordinates,
 * size fonts in pixels and clear radio buttons.
 */
#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

namespace platform {
namespace {

// Raw pointers in creation order; the destructor removes each, so openWindows also filters closed
// but undeleted ones.
QList<Window*>& registry() {
    static QList<Window*> windows;
    return windows;
}

// Marks the content Canvas so that place() stops summing parent offsets there.
const char* const kContentProperty = "tonaricContent";

// Our windows are white, so their texts are black whatever the desktop's theme: a dark theme's light text
// would vanish on them. Only the text colours and the fields' white are ours; frames, push buttons and
// scroll bars keep the theme's look. Disabled controls are dimmed as a light theme dims them.
void useProgramColours(QWidget* content) {
    QPalette palette = content->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
    }
    const QColor dimmedText(190, 190, 190);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dimmedText);
    palette.setColor(QPalette::Disabled, QPalette::Text, dimmedText);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(239, 239, 239));
    content->setPalette(palette);
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void Canvas::setBackdrop(const QImage* picture) {
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // With WA_OpaquePaintEvent Qt erases nothing first, so the damaged area must be filled here.
    painter.fillRect(event->rect(), Qt::white);
    if (backdrop_ && !backdrop_->isNull()) {
        // A picture the display stretches to its own pixels is filtered: picked pixel by pixel, a card's
        // equal staff lines would come out of unequal thickness.
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              !qFuzzyCompare(backdrop_->devicePixelRatio(), devicePixelRatioF()));
        painter.drawImage(QPoint(0, 0), *backdrop_);
    }
}

Window::Window(const Layout& spec)
    : content_(new Canvas), closeBox_(spec.closeBox), placement_(spec.placement) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(spec.title);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint;
    if (closeBox_)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);

    content_->setProperty(kContentProperty, true);
    useProgramColours(content_);
    content_->setFixedSize(spec.contentSize);
    setCentralWidget(content_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    registry().append(this);
}

Window::~Window() { registry().removeOne(this); }

void Window::Show() {
    // Only the first Show places the window; later ones leave it where the user moved it.
    if (!placed_ && placement_ != Layout::Placement::PlatformDefault) {
        placed_ = true;
        QWidget* front =
            placement_ == Layout::Placement::OverWindowInFront ? QApplication::activeWindow() : nullptr;
        // Gives frameGeometry its final size before centring.
        adjustSize();
        const QRect area = front ? front->frameGeometry()
                                 : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        // The top stays inside the area, keeping the title bar reachable: a frame centred to y -50
        // moves to y 0.
        move(frame.topLeft().x(), std::max(frame.topLeft().y(), area.top()));
    }
    show();
    raise();
    activateWindow();
}

void Window::closeWindow() {
    programClose_ = true;
    close();
}

void Window::closeEvent(QCloseEvent* event) {
    // A repeated close after the first is accepted without running the handlers again.
    if (closed_) {
        event->accept();
        return;
    }
    // Only closeWindow sets programClose_, so the user cannot close a window without a close box.
    if (!closeBox_ && !programClose_) {
        event->ignore();
        return;
    }
    closed_ = true;
    // Runs before Event_Close, so the class getter already gives no window during it.
    unregister();
    Event_Close();
    event->accept();
}

void Window::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closed_)
        Event_Activate();
}

void Window::setReturnButton(QPushButton* button) {
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        // With the button as context, the connection ends when the button is destroyed.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}

QList<Window*> Window::openWindows() {
    QList<Window*> open;
    for (Window* window : registry())
        if (!window->closed_)
            open.append(window);
    return open;
}

void place(QWidget* control, int left, int top, int width, int height) {
    QPoint offset;
    // At (100,50) inside a group box at (20,30), the control gets local (80,20).
    for (QWidget* parent = control->parentWidget(); parent && !parent->property(kContentProperty).toBool();
         parent = parent->parentWidget())
        offset += parent->pos();
    control->setGeometry(left - offset.x(), top - offset.y(), width, height);
}

QFont screenFont(const QString& family, int points) {
    QFont font(family);
    // Ignores the display's resolution: 12 points are 12 pixels everywhere.
    font.setPixelSize(points);
    return font;
}

void uncheckAll(std::initializer_list<QRadioButton*> buttons) {
    for (QRadioButton* button : buttons) {
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

}  // namespace platform
