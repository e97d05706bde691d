#pragma once

#include <QObject>

class QAction;

// The application object: start-up, the OS-version gate, the start-up values of the drill state, the key
// file, the application's menu handlers and the one way out of the program.
class App : public QObject {
    Q_OBJECT
public:
    // The application object, or nullptr before start-up made it.
    static App* instance();

    // Start-up once the toolkit is up: makes the application object, binds its menu handlers, runs its open
    // handler and, unless that asked to quit, opens the set-up window. The open handler runs first so that
    // the set-up window fills its controls from the start-up values.
    static void _Startup();
    static void _NewAppInstance();
    static void _ApplicationAddMenuHandlers();
    static void _MakeDefaultView();

    void Event_Open();
    void Event_EnableMenuItems();
    bool _AppleAbout_Action();
    bool _FileQuit_Action();
    bool _HelpHelp_Action();
    bool _FilePreferences_Action();
    void SetVariables();
    void mCheckForScoreCollector();

    // The one quit path for every trigger: closes every open window, running its close handling, then
    // leaves the event loop with exit code 0.
    static void quit();
    bool quitRequested() const { return quitRequested_; }

    // After the event loop: lets go of sounds, help texts, windows, the menu bar and the drill state.
    static void endOfRun();

private:
    App() = default;
    bool quitRequested_ = false;
};

// The application's own menu items, found in the one menu bar by name.
QAction* AppleAbout();
QAction* HelpHelp();
QAction* FileQuit();
QAction* FilePreferences();
