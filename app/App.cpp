/*
 * Starts and ends the program. _Startup sets the application identity, creates the one App held in
 * theApp and binds the four application menu items to its handlers. It then runs Event_Open and
 * builds the set-up window unless that asked to quit. Event_Open checks the OS version, sets the
 * font and the drill defaults, then reads the key file that decides score reporting. quit is the
 * way out of the event loop; endOfRun afterwards tears down resources, windows, the menu, the
 * globals and the App, in that order.
 */
#include "app/App.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include "app/KeyFile.h"
#include "app/Menu.h"
#include "app/Product.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/About.h"
#include "help/wHelp.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/Window.h"
#include "setup/wDrillParam.h"
#include "setup/wPreferences.h"

namespace {
// Null before _NewAppInstance and again after endOfRun; every static entry point reaches the App
// through it.
App* theApp = nullptr;
}

App* App::instance() { return theApp; }

void App::_Startup() {
    QApplication::setApplicationName(Product::kName);
    QApplication::setApplicationVersion(Product::kVersion);
    // Windows come and go during a round; only the quit path ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    // QCoreApplication::exit does nothing while no event loop runs, so when the version gate calls
    // quit during start-up, the quitRequested flag is what stops the set-up window from opening.
    theApp->Event_Open();
    if (!theApp->quitRequested())
        _MakeDefaultView();
}

void App::_NewAppInstance() {
    // A second call keeps the existing object, so the focus connection below is not made twice.
    if (theApp)
        return;
    theApp = new App;
    // Creates the menu's actions before any handler is bound to their names or any window attaches
    // the bar.
    Menu::instance();
    // Qt has no menu update event of its own: the menus are brought up to date whenever the window in
    // front changes (and before a menu opens), so a disabled item's shortcut stays blocked too.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, theApp, [] { Menu::instance().update(); });
}

void App::_ApplicationAddMenuHandlers() {
    Menu& menu = Menu::instance();
    menu.bind(QStringLiteral("AppleAbout"), [] { return theApp->_AppleAbout_Action(); });
    menu.bind(QStringLiteral("FileQuit"), [] { return theApp->_FileQuit_Action(); });
    menu.bind(QStringLiteral("HelpHelp"), [] { return theApp->_HelpHelp_Action(); });
    menu.bind(QStringLiteral("FilePreferences"), [] { return theApp->_FilePreferences_Action(); });
}

// Asking for the instance is what creates and opens the set-up window.
void App::_MakeDefaultView() { wDrillParam::instance(); }

void App::Event_Open() {
    // When the version cannot be read, the gate is skipped and start-up goes on.
    if (const std::optional<int32_t> version = platform::systemVersion()) {
        mGlobals::sysVersion = *version;
        if (mGlobals::sysVersion < 0x1070) {
            platform::showMessage(
                QStringLiteral("This program requires Mac OS X 10.7 or higher.\n") +
                QStringLiteral("Please visit the product home page at ") + Settings::kProductWebPage +
                QStringLiteral(
                    " for versions of this program that can run on other and older operating systems."));
            quit();
            // Returning here leaves the drill defaults and the key file unread for a program that
            // is ending.
            return;
        }
    }
    mGlobals::sTheFont = QStringLiteral("Arial");
    mGlobals::iTheFontSize = 12;
    // SetVariables clears bScoreCollectorActive, so it must run before the key file is read; the
    // other order would switch reporting off again.
    SetVariables();
    mCheckForScoreCollector();
}

void App::Event_EnableMenuItems() {
    // Runs at each menu update, after Menu::update has disabled every item that is not
    // auto-enabled, so these four stay usable whichever window is in front.
    for (QAction* item : {AppleAbout(), HelpHelp(), FileQuit(), FilePreferences()})
        item->setEnabled(true);
}

bool App::_AppleAbout_Action() {
    About::instance()->Show();
    return false;
}

bool App::_FileQuit_Action() {
    quit();
    return false;
}

bool App::_HelpHelp_Action() {
    wHelp::instance()->Show();
    return false;
}

bool App::_FilePreferences_Action() {
    wPreferences::instance()->Show();
    return false;
}

void App::SetVariables() {
    using namespace mGlobals;
    bScoreCollectorActive = false;
    iFlipShuffle = 8;
    bSoundOn = true;
    bIsTimerOn = true;
    iQuestionsRemaining = 10;
    iTotalQuestions = 10;
    bBorderAnimation = true;
    bPulseCAnswer = true;
    bKeySignature = true;
    bSymbols = true;
    bTrebleClef = true;
    bBassClef = true;
    bSolfege = true;
    sIncorrectListing.clear();
}

void App::mCheckForScoreCollector() {
    mGlobals::bScoreCollectorActive = false;
    mGlobals::sScoreCollectorProgID.clear();
    // A missing or unreadable file gives a default KeyFile: reporting off and an empty group name.
    const KeyFile key = readKeyFile(platform::applicationFolder());
    mGlobals::sScoreCollectorProgID = key.groupName;
    mGlobals::bScoreCollectorActive = key.active;
}

void App::quit() {
    if (theApp)
        theApp->quitRequested_ = true;
    const QList<platform::Window*> windows = platform::Window::openWindows();
    // The list is held by value, so windows leaving it while they close do not disturb the walk;
    // each closes through closeWindow so its own close handling runs.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->closeWindow();
    QCoreApplication::exit(0);
}

void App::endOfRun() {
    ResourceCatalogue::releaseSoundsAndTexts();
    QApplication::closeAllWindows();
    // Deletes the objects that the closes above scheduled with deleteLater, before the menu and
    // the App are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Menu::release();
    mGlobals::releaseAtEndOfRun();
    // Deleting the App also drops the focusWindowChanged connection, whose receiver it is.
    delete theApp;
    theApp = nullptr;
}

// Each returns nullptr when the menu holds no item of that name.
QAction* AppleAbout() { return Menu::instance().item(QStringLiteral("AppleAbout")); }
QAction* HelpHelp() { return Menu::instance().item(QStringLiteral("HelpHelp")); }
QAction* FileQuit() { return Menu::instance().item(QStringLiteral("FileQuit")); }
QAction* FilePreferences() { return Menu::instance().item(QStringLiteral("FilePreferences")); }
