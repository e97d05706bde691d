#include "help/About.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include "app/Product.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/LinkLabel.h"
#include "help/ProgramIcon.h"
#include "platform/Controls.h"

namespace {

const QColor kLinkRed(237, 24, 30);

// Every text of the box is Arial 10, whatever the program's own font settings are. The labels do not fill
// their rectangles: these overlap each other and the pictures.
template <class Label>
Label* boxLabel(Label* label, const char* name, QRect place) {
    label->setFont(platform::screenFont(QStringLiteral("Arial"), 10));
    return platform::placed(label, name, place);
}

QLabel* plainLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = new QLabel(parent);
    // Plain text, so a caption is shown exactly as written and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return boxLabel(label, name, place);
}

LinkLabel* linkLabel(QWidget* parent, const char* name, QRect place) {
    return boxLabel(new LinkLabel(kLinkRed, Qt::AlignLeft | Qt::AlignVCenter, parent), name, place);
}

}  // namespace

About::About()
    : SingleWindow(
          Layout{QStringLiteral("About"), QSize(515, 250), true, Layout::Placement::CentredOnScreen}) {
    // Created in this order on purpose: a later control lies above an earlier one.
    Canvas1_ = platform::placed(new platform::Canvas(content()), "Canvas1", QRect(326, 70, 128, 127));
    stPleaseSend_ = plainLabel(content(), "stPleaseSend", QRect(39, 94, 470, 20));
    stFind_ = plainLabel(content(), "stFind", QRect(39, 136, 470, 20));
    // stPleaseSend spans y 94 to 114 and this link starts at 107, so the link, created later, lies
    // over that label's lower 7 pixels and takes clicks there; stWeb overlaps stFind the same way.
    stEmail_ = linkLabel(content(), "stEmail", QRect(39, 107, 470, 20));
    stWeb_ = linkLabel(content(), "stWeb", QRect(39, 149, 470, 20));
    stCopyright_ = plainLabel(content(), "stCopyright", QRect(39, 226, 470, 20));
    cvProgramLogo_ =
        platform::placed(new platform::Canvas(content()), "cvProgramLogo", QRect(29, 4, 480, 67));
    cvProgramLogo_->setBackdrop(pProgramTitle());
    stVersion_ = plainLabel(content(), "stVersion", QRect(39, 62, 470, 21));
    stDeveloped_ = plainLabel(content(), "stDeveloped", QRect(39, 210, 456, 20));
    stDeveloped_->setText(Settings::kCreditsLine);
    stScoreCollector_ = plainLabel(content(), "stScoreCollector", QRect(39, 186, 463, 20));

    connect(stEmail_, &LinkLabel::MouseUp, this, &About::stEmail_MouseUp);
    connect(stWeb_, &LinkLabel::MouseUp, this, &About::stWeb_MouseUp);
}

void About::Event_Open() {
    stVersion()->setText(QStringLiteral("Version ") + Product::kVersion);
    stPleaseSend()->setText(QStringLiteral("Please send questions or comments to"));
    stEmail()->setText(Settings::kSupportMailAddress);
    stFind()->setText(QStringLiteral("Find info and any available updates on the web at"));
    stWeb()->setText(Settings::kProductWebPage);
    stCopyright()->setText(Settings::kCopyrightLine);
    // Read from the global flag at every opening, so the line shows the flag's current value, not
    // the one at construction.
    stScoreCollector()->setText(mGlobals::bScoreCollectorActive
                                    ? QStringLiteral("Corvane Compatibility is active.")
                                    : QStringLiteral("Corvane Compatibility is not active."));
    showProgramIcon(Canvas1(), icon_);
}

void About::stEmail_MouseUp() {
    // Prefixing mailto: makes the desktop's mail handler open a new message to the support
    // address.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Settings::kSupportMailAddress));
}

void About::stWeb_MouseUp() {
    QDesktopServices::openUrl(QUrl(Settings::kProductWebPage));
}
