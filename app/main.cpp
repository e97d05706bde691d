#include <QApplication>

#include "app/App.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonaric"));
    QApplication::setApplicationVersion(QStringLiteral("5.1.1"));
    QApplication::setQuitOnLastWindowClosed(false);

    App::_Startup();
    if (!App::instance()->quitRequested())
        application.exec();
    App::endOfRun();
    return 0;
}
