#include "help/About.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>

#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/LinkLabel.h"
#include "help/ProgramIcon.h"

namespace {

const QColor kLinkRed(237, 24, 30);

// Every text of the box is Arial 10, whatever the program's own font settings are. The labels do not fill
// their rectangles: these overlap each other and the pictures.
template <class Label>
Label* placeLabel(Label* label, const char* name, int left, int top, int width, int height) {
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(platform::screenFont(QStringLiteral("Arial"), 10));
    platform::place(label, left, top, width, height);
    return label;
}

QLabel* plainLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return placeLabel(label, name, left, top, width, height);
}

LinkLabel* linkLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return placeLabel(new LinkLabel(kLinkRed, Qt::AlignLeft | Qt::AlignVCenter, parent), name, left, top,
                      width, height);
}

platform::Canvas* canvas(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* canvas = new platform::Canvas(parent);
    canvas->setObjectName(QString::fromLatin1(name));
    platform::place(canvas, left, top, width, height);
    return canvas;
}

}  // namespace

About::About() : SingleWindow(Layout{QStringLiteral("About"), QSize(515, 250), true}) {
    // Created in this order on purpose: a later control lies above an earlier one.
    Canvas1_ = canvas(content(), "Canvas1", 326, 70, 128, 127);
    stPleaseSend_ = plainLabel(content(), "stPleaseSend", 39, 94, 470, 20);
    stFind_ = plainLabel(content(), "stFind", 39, 136, 470, 20);
    stEmail_ = linkLabel(content(), "stEmail", 39, 107, 470, 20);
    stWeb_ = linkLabel(content(), "stWeb", 39, 149, 470, 20);
    stCopyright_ = plainLabel(content(), "stCopyright", 39, 226, 470, 20);
    cvProgramLogo_ = canvas(content(), "cvProgramLogo", 29, 4, 480, 67);
    cvProgramLogo_->setBackdrop(pProgramTitle());
    stVersion_ = plainLabel(content(), "stVersion", 39, 62, 470, 21);
    stDeveloped_ = plainLabel(content(), "stDeveloped", 39, 210, 456, 20);
    stDeveloped_->setText(Settings::kCreditsLine);
    stScoreCollector_ = plainLabel(content(), "stScoreCollector", 39, 186, 463, 20);

    connect(stEmail_, &LinkLabel::MouseUp, this, &About::stEmail_MouseUp);
    connect(stWeb_, &LinkLabel::MouseUp, this, &About::stWeb_MouseUp);
}

void About::Event_Open() {
    stVersion()->setText(QStringLiteral("Version 5.1.1"));
    stPleaseSend()->setText(QStringLiteral("Please send questions or comments to"));
    stEmail()->setText(Settings::kSupportMailAddress);
    stFind()->setText(QStringLiteral("Find info and any available updates on the web at"));
    stWeb()->setText(Settings::kProductWebPage);
    stCopyright()->setText(Settings::kCopyrightLine);
    stScoreCollector()->setText(mGlobals::bScoreCollectorActive
                                    ? QStringLiteral("Corvane Compatibility is active.")
                                    : QStringLiteral("Corvane Compatibility is not active."));
    showProgramIcon(Canvas1(), icon_);
}

void About::showEvent(QShowEvent* event) {
    // The box opens in the middle of the main screen rather than over the window in front.
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    SingleWindow::showEvent(event);
}

void About::stEmail_MouseUp() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Settings::kSupportMailAddress));
}

void About::stWeb_MouseUp() {
    QDesktopServices::openUrl(QUrl(Settings::kProductWebPage));
}
