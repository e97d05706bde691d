/*
 * Declares four Qt Test suites, covering the help window, the help topics, the About box, and the
 * link labels and icon that the window and box share, plus a recorder that captures opened
 * addresses. Qt Test runs each suite's private slots as test functions. A slot ending in _data
 * supplies the rows for the slot of the same name without that suffix, and init runs before each
 * test function of its own suite.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the user's browser and mail program: records every https and mailto address the program
// asks to open, and opens nothing.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;
    // Public, so tests read the recorded addresses directly and compare them in the order they
    // were asked for.
    QList<QUrl> urls;

public slots:
    // Appends in call order, and a repeated address is kept as a separate entry, so tests can
    // check that a click opened exactly one address once.
    void open(const QUrl& url) { urls.append(url); }
};

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void layout_data();
    void layout();
    void helpTwiceGivesOneWindowInFrontWithItsTextUnchanged();
    void reopeningShowsTheOpeningTextAgain();
    void openingTextIsReadOncePerRun();
    void missingOpeningTextOpensEmpty();
    void textAreaCannotBeChanged();
    void fonts_data();
    void fonts();
    void helpTextsArePlainUtf8_data();
    void helpTextsArePlainUtf8();
    void ourHelpTextsShowAsStored();
    void longParagraphsShowInPiecesWithNothingLost_data();
    void longParagraphsShowInPiecesWithNothingLost();
};

class HelpTopicsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void topicShowsItsFile_data();
    void topicShowsItsFile();
    void missingTopicEmptiesTheArea();
    void topicTextIsReadOncePerRun();
    void onlyTheReleaseActs_data();
    void onlyTheReleaseActs();
};

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void texts();
    void aboutTwiceGivesOneBoxInFront();
    void closingAndReopeningBuildsANewBox();
    void collectorStatusLine_data();
    void collectorStatusLine();
    void labelsAreArial10WhateverTheProgramFont_data();
    void labelsAreArial10WhateverTheProgramFont();
    void centredOnTheMainScreen();
    void plainLabelsAreNoLinks();
};

// What the help window and the About box share: the link labels and the resized program icon.
class LinkTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void linkOpensExactlyItsAddress_data();
    void linkOpensExactlyItsAddress();
    void releaseWithoutItsPressIsNoClick();
    void pointerIsAHandOverEveryLink_data();
    void pointerIsAHandOverEveryLink();
    void linksPlayNoSound();
    void iconIsResizedWithoutSmoothing_data();
    void iconIsResizedWithoutSmoothing();
    void missingIconLeavesTheCanvasEmpty();
};
