#pragma once

#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <initializer_list>

class QPushButton;
class QRadioButton;

namespace platform {

// A control that shows a picture as its backdrop, drawn at its top-left corner over white.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    void setBackdrop(const QImage* picture);  // nullptr removes the backdrop
    const QImage* backdrop() const { return backdrop_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* backdrop_ = nullptr;
};

// What every window of the program has: a content area of a fixed size with a white background and an
// optional backdrop, the window events as virtual handlers and destroy-on-close. The main windows put the
// shared menu bar above the content area themselves (Menu::attach), which keeps its size.
class Window : public QMainWindow {
    Q_OBJECT
public:
    struct Layout {
        QString title;
        QSize contentSize;
        bool closeBox = false;
        enum class Placement {
            OverWindowInFront,  // centred over the window in front; on the screen when there is none
            CentredOnScreen,
            PlatformDefault,  // wherever the window system puts a new window
        };
        Placement placement = Placement::OverWindowInFront;
    };

    explicit Window(const Layout& layout);
    ~Window() override;

    Canvas* content() const { return content_; }
    void setBackdrop(const QImage* picture) { content_->setBackdrop(picture); }

    // Shows the window and brings it to the front.
    void Show();
    // The program's own close: always goes through, also for windows without a close box.
    void closeWindow();
    bool isClosed() const { return closed_; }

    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_EnableMenuItems() {}

    // Return and Enter anywhere in the window click this button while it is enabled and visible.
    void setReturnButton(QPushButton* button);

    // Every window of the program that is open, oldest first.
    static QList<Window*> openWindows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Clears the class's getter; called once, when the window closes.
    virtual void unregister() {}

private:
    Canvas* content_;
    bool closeBox_;
    Layout::Placement placement_;
    bool programClose_ = false;
    bool closed_ = false;
    bool placed_ = false;
};

// The getter rule: at most one window of a class, registered before its open handler runs and cleared
// when it closes. instance() returns the open window or makes, opens and shows a new one.
template <class T>
class SingleWindow : public Window {
public:
    static T* instance() {
        if (!open_) {
            T* window = new T();
            open_ = window;
            window->Event_Open();
            window->Show();
        }
        return open_;
    }
    static T* openInstance() { return open_; }

protected:
    using Window::Window;
    ~SingleWindow() override { SingleWindow::unregister(); }
    void unregister() override {
        if (open_ == this)
            open_ = nullptr;
    }

private:
    static inline T* open_ = nullptr;
};

// Puts a control at a position given in window content coordinates, whatever it is a child of.
// The control's parent must already have its own place.
void place(QWidget* control, int left, int top, int width, int height);

// A font of the given family whose size in points is drawn as that many pixels, as the layouts were drawn.
QFont screenFont(const QString& family, int points);

// Leaves none of the buttons checked: an exclusive group will not uncheck its checked button by itself.
void uncheckAll(std::initializer_list<QRadioButton*> buttons);

}  // namespace platform
