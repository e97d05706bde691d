#include "help/wHelp.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QUrl>

#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/LinkLabel.h"
#include "help/ProgramIcon.h"
#include "platform/Controls.h"

namespace {

struct Topic {
    const char* name;
    int top;
    const char* caption;
    const QByteArray& (*text)();
};

// The topic links from top to bottom; there is no StaticText6, its place in the column stays empty.
constexpr Topic kTopics[] = {
    {"StaticText2", 32, "General Information", ReadMeFirstMac1},
    {"StaticText3", 62, "System Requirements", ReadMeFirstMac2},
    {"StaticText4", 92, "What's new in this version?", ReadMeFirstMac3},
    {"StaticText5", 122, "Frequently Asked Questions", ReadMeFirstMac4},
    {"StaticText7", 182, "Support", ReadMeFirst6},
    {"StaticText8", 212, "Use and Distribution", ReadMeFirst7},
    {"StaticText9", 242, "Other Titles", ReadMeFirstMac8},
};

const QColor kTopicBlue(0, 0, 255);
const QColor kWebRed(255, 0, 0);

// Help files are UTF-8 (bytes that are not become replacement characters) and always plain text: a file
// that happens to hold tags or entities shows them as they are.
void showHelpText(QPlainTextEdit* area, const QByteArray& text) {
    area->setPlainText(QString::fromUtf8(text));
    area->viewport()->repaint();
}

}  // namespace

wHelp::wHelp()
    : SingleWindow(
          Layout{QStringLiteral("Help"), QSize(700, 500), true, Layout::Placement::PlatformDefault}) {
    EditField1_ = platform::makeReadOnlyTextArea(content(), QRect(201, 8, 493, 461));
    EditField1_->setObjectName(QStringLiteral("EditField1"));
    EditField1_->setAttribute(Qt::WA_MacShowFocusRect, false);

    StaticText1_ = platform::placed(new LinkLabel(kWebRed, Qt::AlignHCenter | Qt::AlignVCenter, content()),
                                 "StaticText1", QRect(201, 473, 493, 20));
    StaticText1_->setText(QStringLiteral("-"));
    connect(StaticText1_, &LinkLabel::MouseUp, this, &wHelp::StaticText1_MouseUp);

    for (int i = 0; i < kTopicCount; ++i) {
        const Topic& topic = kTopics[i];
        auto* label = platform::placed(new LinkLabel(kTopicBlue, Qt::AlignLeft | Qt::AlignVCenter, content()),
                                    topic.name, QRect(20, topic.top, 175, 20));
        label->setText(QString::fromUtf8(topic.caption));
        connect(label, &LinkLabel::MouseUp, this,
                [this, text = topic.text] { showHelpText(EditField1(), text()); });
        topics_[i] = label;
    }

    Canvas1_ = platform::placed(new platform::Canvas(content()), "Canvas1", QRect(21, 304, 155, 155));
}

void wHelp::Event_Open() {
    mAppearanceUpdate();
    showHelpText(EditField1(), ReadMeFirst0());
}

void wHelp::mAppearanceUpdate() {
    EditField1()->setFont(platform::screenFont(mGlobals::sTheFont, mGlobals::iTheFontSize + 2));
    StaticText1()->setFont(platform::screenFont(mGlobals::sTheFont, mGlobals::iTheFontSize + 2));
    for (LinkLabel* topic : topics_)
        topic->setFont(platform::screenFont(mGlobals::sTheFont, mGlobals::iTheFontSize));
    StaticText1()->setText(Settings::kProductWebPage);
    showProgramIcon(Canvas1(), icon_);
}

void wHelp::StaticText1_MouseUp() {
    QDesktopServices::openUrl(QUrl(Settings::kProductWebPage));
}
