#pragma once

#include <QImage>
#include <array>

#include "platform/Window.h"

class LinkLabel;
class QPlainTextEdit;

// The help window: seven topic links and the program icon on the left, the help text on the right and the
// link to the product web page below it. It opens on the text ReadMeFirst0; a topic link replaces the text.
class wHelp : public platform::SingleWindow<wHelp> {
    Q_OBJECT
public:
    wHelp();

    QPlainTextEdit* EditField1() const { return EditField1_; }
    LinkLabel* StaticText1() const { return StaticText1_; }
    LinkLabel* StaticText2() const { return topics_[0]; }
    LinkLabel* StaticText3() const { return topics_[1]; }
    LinkLabel* StaticText4() const { return topics_[2]; }
    LinkLabel* StaticText5() const { return topics_[3]; }
    LinkLabel* StaticText7() const { return topics_[4]; }
    LinkLabel* StaticText8() const { return topics_[5]; }
    LinkLabel* StaticText9() const { return topics_[6]; }
    platform::Canvas* Canvas1() const { return Canvas1_; }

    void Event_Open() override;
    void mAppearanceUpdate();

    // The longest paragraph that the text area shows as one; a longer one is shown in pieces of at most
    // this many characters. Our help texts' paragraphs stay far below it.
    static constexpr qsizetype kLongestShownParagraph = 4096;

private:
    static constexpr int kTopicCount = 7;

    void StaticText1_MouseUp();

    QPlainTextEdit* EditField1_;
    LinkLabel* StaticText1_;
    std::array<LinkLabel*, kTopicCount> topics_{};
    platform::Canvas* Canvas1_;
    QImage icon_;
};
