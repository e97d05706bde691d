/*
 * Runs start-up, the event loop unless start-up asked to quit, then the end of the run.
 */
#include <QApplication>

#include "app/App.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    App::_Startup();
    if (!App::instance()->quitRequested())
        application.exec();
    App::endOfRun();
    return 0;
}
