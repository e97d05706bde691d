#include "help/wHelp.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "app/Resources.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/LinkLabel.h"
#include "help/ProgramIcon.h"
#include "platform/Controls.h"
#include "platform/TextBoundaries.h"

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

bool endsParagraph(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Where a paragraph longer than wHelp::kLongestShownParagraph is cut: at the last place in the piece where a
// line may break, else between two characters as the reader sees them, else between two code points (a
// mark may follow its letter for ever).
class PieceCutter {
public:
    explicit PieceCutter(const QString& text)
        : text_(text), lines_(QTextBoundaryFinder::Line, text), graphemes_(QTextBoundaryFinder::Grapheme, text) {}

    qsizetype end(qsizetype from, qsizetype longest) {
        const qsizetype limit = from + longest;
        for (QTextBoundaryFinder* boundaries : {&lines_, &graphemes_}) {
            const qsizetype end = platform::lastBoundaryAtOrBefore(*boundaries, limit);
            if (end > from)
                return end;
        }
        return text_[limit - 1].isHighSurrogate() ? limit - 1 : limit;
    }

private:
    const QString& text_;
    QTextBoundaryFinder lines_;
    QTextBoundaryFinder graphemes_;
};

// The text area lays out each paragraph whole, in a time that grows with the square of its length when it
// is one line that cannot wrap or changes script or direction often: 64 KiB of such text took seconds. A
// paragraph longer than the area can lay out at once is shown in pieces, each starting a line of its own.
QString withLongParagraphsCut(const QString& text) {
    constexpr qsizetype kLongest = wHelp::kLongestShownParagraph;
    std::optional<PieceCutter> cutter;  // only texts with a long paragraph need one
    QString shown;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && end - from <= kLongest && !endsParagraph(text[end]))
            ++end;
        if (end - from <= kLongest) {  // the rest of the paragraph, with its line end
            end = std::min(end + 1, text.size());
            shown += QStringView(text).mid(from, end - from);
        } else {
            if (!cutter)
                cutter.emplace(text);
            end = cutter->end(from, kLongest);
            shown += QStringView(text).mid(from, end - from);
            shown += u'\n';
        }
        from = end;
    }
    return shown;
}

// Help texts are UTF-8 (the catalogue gives no other) and always plain text: a file that happens to hold
// tags or entities shows them as they are.
void showHelpText(QPlainTextEdit* area, const QByteArray& text) {
    area->setPlainText(withLongParagraphsCut(QString::fromUtf8(text)));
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
