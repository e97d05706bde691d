#pragma once

#include <QImage>

#include "platform/Window.h"

class LinkLabel;
class QLabel;

// The About box: the program title, the version, the mail and web links, whether score reporting is on,
// the credits and copyright lines and the program icon.
class About : public platform::SingleWindow<About> {
    Q_OBJECT
public:
    About();

    platform::Canvas* Canvas1() const { return Canvas1_; }
    QLabel* stPleaseSend() const { return stPleaseSend_; }
    QLabel* stFind() const { return stFind_; }
    LinkLabel* stEmail() const { return stEmail_; }
    LinkLabel* stWeb() const { return stWeb_; }
    QLabel* stCopyright() const { return stCopyright_; }
    platform::Canvas* cvProgramLogo() const { return cvProgramLogo_; }
    QLabel* stVersion() const { return stVersion_; }
    QLabel* stDeveloped() const { return stDeveloped_; }
    QLabel* stScoreCollector() const { return stScoreCollector_; }

    void Event_Open() override;

private:
    void stEmail_MouseUp();
    void stWeb_MouseUp();

    platform::Canvas* Canvas1_;
    QLabel* stPleaseSend_;
    QLabel* stFind_;
    LinkLabel* stEmail_;
    LinkLabel* stWeb_;
    QLabel* stCopyright_;
    platform::Canvas* cvProgramLogo_;
    QLabel* stVersion_;
    QLabel* stDeveloped_;
    QLabel* stScoreCollector_;
    QImage icon_;
};
