/*
 * Builds the menu model once. The constructor adds the File and Help entries in order and makes
 * one QAction per entry, keyed by name; on macOS it also builds one parentless bar, while
 * elsewhere attach gives each main window its own bar of the same actions. A chosen item looks up
 * its handler by name when it fires, so bind and unbind can change it at any time. update disables
 * every item that is not auto-enabled, then lets the App and the active window enable what they
 * handle.
 */
#include "app/Menu.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/App.h"
#include "platform/Window.h"

namespace {
// Made by the first instance() and deleted by release; a later instance() builds a fresh menu with
// no handlers bound.
Menu* theMenu = nullptr;
}

Menu& Menu::instance() {
    if (!theMenu)
        theMenu = new Menu;
    return *theMenu;
}

void Menu::release() {
    delete theMenu;
    theMenu = nullptr;
}

Menu::Menu() {
    Untitled1();
    Untitled2();
#ifdef Q_OS_MACOS
    // On macOS a parentless QMenuBar serves as the application-wide bar, so windows get none of
    // their own.
    globalBar_ = buildBar(nullptr);
#endif
}

// Only the global bar is deleted here; the actions are children of this object and per-window bars
// belong to their windows.
Menu::~Menu() { delete globalBar_; }

void Menu::Untitled1() {
    const QString file = QStringLiteral("UntitledMenu1");
    // A heading has an empty menuName; buildBar puts each item into the last heading before it, so
    // items must follow their own heading.
    add({file, QStringLiteral("File"), {}, false, QAction::NoRole, {}});
    add({QStringLiteral("FileEndThisRound"), QStringLiteral("End this Round"), {}, false, QAction::NoRole,
         file});
    add({QStringLiteral("UntitledMenu2"), QStringLiteral("-"), {}, false, QAction::NoRole, file});
    add({QStringLiteral("FilePreferences"), QStringLiteral("Preferences..."),
         QKeySequence(Qt::CTRL | Qt::Key_Comma), false, QAction::PreferencesRole, file});
    // Quit is the only item the menu enables itself; the others rely on the enabling handlers.
    add({QStringLiteral("FileQuit"), QStringLiteral("Quit Tonaric"), QKeySequence(Qt::CTRL | Qt::Key_Q), true,
         QAction::QuitRole, file});
}

void Menu::Untitled2() {
    const QString help = QStringLiteral("UntitledMenu0");
    add({help, QStringLiteral("Help"), {}, false, QAction::NoRole, {}});
    add({QStringLiteral("HelpHelp"), QStringLiteral("Tonaric Help"), QKeySequence(Qt::CTRL | Qt::Key_H),
         false, QAction::NoRole, help});
    add({QStringLiteral("AppleAbout"), QStringLiteral("About Tonaric"), {}, false, QAction::AboutRole, help});
}

void Menu::add(const Entry& entry) {
    entries_.append(entry);
    auto* action = new QAction(this);
    action->setObjectName(entry.name);
    action->setMenuRole(entry.role);
    // The caption "-" makes the item a separator: a plain line. Some styles draw a separator's text beside
    // its line, so a separator keeps no text.
    if (entry.text == QLatin1String("-"))
        action->setSeparator(true);
    else
        action->setText(entry.text);
    if (!entry.shortcut.isEmpty()) {
        action->setShortcut(entry.shortcut);
        // The shortcut fires whichever of the program's windows has focus.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    // Headings are enabled from the start; items start as autoEnable says until the first update.
    action->setEnabled(entry.autoEnable || entry.menuName.isEmpty());
    const QString name = entry.name;
    connect(action, &QAction::triggered, this, [this, name] {
        // A copy: the handler may unbind itself (a window that closes), which would destroy it mid-call.
        const auto bound = handlers_.find(name);
        // An item with no bound handler does nothing, and the handler's return value is ignored.
        if (bound != handlers_.end())
            std::function<bool()>(bound->second)();
    });
    actions_[entry.name] = action;
}

QAction* Menu::item(const QString& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

QStringList Menu::names() const {
    QStringList names;
    for (const Entry& entry : entries_)
        names.append(entry.name);
    return names;
}

void Menu::bind(const QString& name, std::function<bool()> handler) { handlers_[name] = std::move(handler); }

void Menu::unbind(const QString& name) { handlers_.erase(name); }

void Menu::update() {
    for (const Entry& entry : entries_)
        if (!entry.menuName.isEmpty())  // the menus themselves always stay open to the user
            actions_[entry.name]->setEnabled(entry.autoEnable);
    if (App* app = App::instance())
        app->Event_EnableMenuItems();
    // Only a platform::Window that is not already closed adds its items; any other active window
    // leaves them as set above.
    if (auto* window = qobject_cast<platform::Window*>(QApplication::activeWindow()))
        if (!window->isClosed())
            window->Event_EnableMenuItems();
}

QMenuBar* Menu::buildBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    QMenu* current = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.menuName.isEmpty()) {
            current = bar->addMenu(entry.text);
            current->setObjectName(entry.name);
            // The items are brought up to date each time a menu opens, even if focus has not
            // changed.
            connect(current, &QMenu::aboutToShow, this, &Menu::update);
        } else {
            // Every bar holds the same QAction, so enabling or disabling it shows in all windows
            // at once.
            current->addAction(actions_[entry.name]);
        }
    }
    return bar;
}

void Menu::attach(QMainWindow* window) {
#ifdef Q_OS_MACOS
    Q_UNUSED(window);
#else
    // The bar is parented to its window and goes away with it.
    window->setMenuBar(buildBar(window));
#endif
}
