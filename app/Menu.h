#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QMenuBar;
class QMainWindow;

// The program's one menu bar model: File ("End this Round", a separator, "Preferences...", "Quit Tonaric")
// and Help ("Tonaric Help", "About Tonaric"). It owns one action per item, found by the item's name; every
// window that shows a menu bar shows these same actions, so a shortcut works from any window.
class Menu : public QObject {
    Q_OBJECT
public:
    // The one instance, built on the first call.
    static Menu& instance();
    // End of the run: lets the instance go.
    static void release();

    // The item or menu of that name anywhere in the bar, or nullptr.
    QAction* item(const QString& name) const;
    // Names of the menus and items, in the order they are built.
    QStringList names() const;

    // The handler runs when the item of that name is chosen from its menu or by its shortcut.
    void bind(const QString& name, std::function<bool()> handler);
    void unbind(const QString& name);

    // The menu update: every item that is not enabled on its own starts disabled, then the application's
    // and the active window's menu-enabling handlers run.
    void update();

    // Puts the bar above a main window's content area (on macOS the one global bar serves every window).
    void attach(QMainWindow* window);

private:
    Menu();
    ~Menu() override;
    struct Entry {
        QString name;
        QString text;
        QKeySequence shortcut;
        bool autoEnable;
        QAction::MenuRole role;
        QString menuName;  // empty for a menu itself
    };
    void add(const Entry& entry);
    void Untitled1();
    void Untitled2();
    QMenuBar* buildBar(QWidget* parent);

    QList<Entry> entries_;
    std::map<QString, QAction*> actions_;
    std::map<QString, std::function<bool()>> handlers_;
    QMenuBar* globalBar_ = nullptr;
};
