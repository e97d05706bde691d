/*
 * Tests the help window, its topic links, the About box, and the link labels and icon that both
 * windows share, all opened through the application's own menu actions. Each test class's init
 * rebuilds the application state with startApp. Each test then builds a ProgramFolder, writes only
 * the resource files it needs, and opens a window by triggering the menu item before fetching it
 * back with openInstance. The anonymous-namespace helpers make help texts that name their own
 * file, a checkerboard bitmap, and mouse events that Qt routes itself. UrlRecorder takes over the
 * https and mailto handlers while it lives, so link clicks are recorded and not opened.
 */
#include "tst_help.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "app/App.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "app/mGlobals.h"
#include "help/About.h"
#include "help/LinkLabel.h"
#include "help/wHelp.h"
#include "support/TestSupport.h"

using namespace testing;

// Registers this object's open method, by name, as the handler for both schemes.
// QDesktopServices::openUrl on an https or mailto address then calls it with the QUrl and no
// browser or mail program starts.
UrlRecorder::UrlRecorder() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open");
}

// Removes both handlers, so a recorder built on one test's stack cannot catch the link clicks of
// later tests.
UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

namespace {

// The opening text (ReadMeFirst0) and the seven topic files, in the order of the topic labels
// StaticText2 to StaticText9. No label is numbered 6 and there is no ReadMeFirst5.
const QStringList kHelpFiles = {QStringLiteral("ReadMeFirst0.txt"),    QStringLiteral("ReadMeFirstMac1.txt"),
                                QStringLiteral("ReadMeFirstMac2.txt"), QStringLiteral("ReadMeFirstMac3.txt"),
                                QStringLiteral("ReadMeFirstMac4.txt"), QStringLiteral("ReadMeFirst6.txt"),
                                QStringLiteral("ReadMeFirst7.txt"),    QStringLiteral("ReadMeFirstMac8.txt")};

// Every help file says which file it is.
QByteArray contentOf(const QString& fileName) {
    // For example, "ReadMeFirst0.txt" gives "This is ReadMeFirst0.txt.\nSecond line.\n". Tests can
    // tell which file is shown, and the second line checks that line breaks survive.
    return "This is " + fileName.toUtf8() + ".\nSecond line.\n";
}

void writeHelpTexts(const ProgramFolder& folder) {
    // Writes all eight files. A test that needs a file to be absent removes it afterwards.
    for (const QString& file : kHelpFiles) folder.writeResource(file, contentOf(file));
}

// The application as start-up leaves it, with its menu handlers bound and the program font set.
void startApp() {
    // The reset comes before the new instance, so nothing read or opened by an earlier test, such
    // as a cached text or an open window, carries over.
    resetProgramState();
    App::_NewAppInstance();
    App::_ApplicationAddMenuHandlers();
    // These are the values that the "start-up font" row of programFonts repeats.
    mGlobals::sTheFont = QStringLiteral("Arial");
    mGlobals::iTheFontSize = 12;
    // Runs after the handlers and fonts are set, so the menu items' enabled states reflect the new
    // instance.
    Menu::instance().update();
}

wHelp* chooseHelp() {
    // Goes through the menu action as a user would, then asks the window class for its open
    // window. Tests check the result for null.
    HelpHelp()->trigger();
    return wHelp::openInstance();
}

About* chooseAbout() {
    AppleAbout()->trigger();
    return About::openInstance();
}

// The close box: a close request that does not come from the program.
void closeByCloseBox(platform::Window* window) {
    // close() returns whether the close was accepted. Sending the posted DeferredDelete events
    // runs any deleteLater the close queued, so a QPointer to the window is already null on the
    // next line.
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString shownText(const wHelp* help) {
    return help->EditField1()->toPlainText();
}

QString expectedText(const QString& fileName) {
    return QString::fromUtf8(contentOf(fileName));
}

void click(QWidget* label) {
    // QTest::mouseClick delivers press and release straight to this widget, unlike mouseOnWindow.
    // The point (5, 5) lies inside every label tested.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
}

// A press or a release at a point of the control, given to its window as the window system gives it, so that
// Qt itself decides which control receives it (a release goes to the control that claimed the press).
void mouseOnWindow(QEvent::Type type, const QWidget* control, QPoint at,
                   Qt::MouseButton button = Qt::LeftButton) {
    // QTest on a QWindow takes coordinates in that window, so the point is mapped from the control
    // into its top-level widget first.
    QWindow* window = control->window()->windowHandle();
    const QPoint inWindow = control->mapTo(control->window(), at);
    if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, button, {}, inWindow);
    else
        QTest::mouseRelease(window, button, {}, inWindow);
}

// Every mouse button clicks a link.
constexpr std::pair<const char*, Qt::MouseButton> kMouseButtons[] = {
    {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};

// A picture that a smoothing resize cannot keep pure: single black and white pixels side by side.
QByteArray checkerboardBmp(int width, int height) {
    // Pixels alternate by (x + y) parity: (0,0) is white and (1,0) is black. Any blending resize
    // would produce greys.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as BMP, the format of the icon and title resources the windows load.
    image.save(&buffer, "BMP");
    return bytes;
}

// The program's font settings: as every launch sets them, and others that the windows must follow or ignore.
void programFonts() {
    // Columns shared by the help window's and the About box's font tests.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::newRow("start-up font") << "Arial" << 12;
    // A font and size other than the start-up ones, so a window that ignores the program font and
    // one that follows it can be told apart.
    QTest::newRow("other font") << "Liberation Serif" << 9;
}

// Where a control stands, in the window's content coordinates.
QRect placeOf(const platform::Window* window, const QWidget* control) {
    // The control's origin is mapped into the content widget, so the expected rectangles leave out
    // any frame, title bar or menu.
    return QRect(control->mapTo(window->content(), QPoint(0, 0)), control->size());
}

}  // namespace

// ---- The help window --------------------------------------------------------------------------------------

void HelpWindowTest::init() {
    // Runs before every test function and before each of its data rows.
    startApp();
}

// One row per link label. StaticText1 is the red web link and the other seven are the blue topic
// links.
void HelpWindowTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    const QColor blue(0, 0, 255);
    // The web link sits under the text area with the same x and width (201, 493). Its y of 473 is
    // the area's bottom (8 + 461) plus 4.
    QTest::newRow("web link") << "StaticText1" << QRect(201, 473, 493, 20) << Settings::kProductWebPage
                              << QColor(255, 0, 0);
    QTest::newRow("2") << "StaticText2" << QRect(20, 32, 175, 20) << "General Information" << blue;
    QTest::newRow("3") << "StaticText3" << QRect(20, 62, 175, 20) << "System Requirements" << blue;
    QTest::newRow("4") << "StaticText4" << QRect(20, 92, 175, 20) << "What's new in this version?" << blue;
    QTest::newRow("5") << "StaticText5" << QRect(20, 122, 175, 20) << "Frequently Asked Questions" << blue;
    QTest::newRow("7") << "StaticText7" << QRect(20, 182, 175, 20) << "Support" << blue;
    QTest::newRow("8") << "StaticText8" << QRect(20, 212, 175, 20) << "Use and Distribution" << blue;
    QTest::newRow("9") << "StaticText9" << QRect(20, 242, 175, 20) << "Other Titles" << blue;
}

void HelpWindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    // No help texts are written, because the layout must not depend on them.
    ProgramFolder folder;
    wHelp* help = chooseHelp();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(help->content()->size(), QSize(700, 500));
    QVERIFY(help->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!help->menuWidget());  // the shared menu stays the application's
    QCOMPARE(placeOf(help, help->EditField1()), QRect(201, 8, 493, 461));
    QCOMPARE(placeOf(help, help->Canvas1()), QRect(21, 304, 155, 155));

    auto* label = help->findChild<LinkLabel*>(name);
    QVERIFY(label);
    QCOMPARE(placeOf(help, label), place);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // Plain text, so a caption is never read as markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->font().underline());
    QVERIFY(!label->font().bold());
    QVERIFY(!label->font().italic());
    // Only the web link is centred; every topic label is left-aligned.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
             name == QLatin1String("StaticText1") ? Qt::AlignHCenter : Qt::AlignLeft);
}

// Moves the help window to a topic, puts About in front, then chooses Help again. The same window
// must come forward still showing the topic, not the opening text.
void HelpWindowTest::helpTwiceGivesOneWindowInFrontWithItsTextUnchanged() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    wHelp* help = chooseHelp();
    QVERIFY(help);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst0.txt")));
    click(help->StaticText3());
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirstMac2.txt")));

    About* about = chooseAbout();
    // QTRY_COMPARE polls, since activation arrives from the window system after the call returns.
    QTRY_COMPARE(QApplication::activeWindow(), about);
    QCOMPARE(chooseHelp(), help);
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirstMac2.txt")));
    int helpWindows = 0;
    // qobject_cast yields null for every window that is not a help window, so each window adds 0
    // or 1.
    for (platform::Window* window : platform::Window::openWindows())
        helpWindows += qobject_cast<wHelp*>(window) != nullptr;
    QCOMPARE(helpWindows, 1);

    // With the help window in front the menus stay as the application leaves them.
    Menu::instance().update();
    for (QAction* item : {AppleAbout(), HelpHelp(), FileQuit(), FilePreferences()})
        QVERIFY(item->isEnabled());
    // The help window is expected to leave this item disabled, as the application's own state
    // after startApp has it.
    QVERIFY(!Menu::instance().item(QStringLiteral("FileEndThisRound"))->isEnabled());
}

// Closing drops the chosen topic: a new window starts at the opening text, not at the last topic
// shown.
void HelpWindowTest::reopeningShowsTheOpeningTextAgain() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    QPointer<wHelp> first = chooseHelp();
    click(first->StaticText9());
    QCOMPARE(shownText(first), expectedText(QStringLiteral("ReadMeFirstMac8.txt")));
    closeByCloseBox(first);
    QVERIFY(!first);
    QVERIFY(!wHelp::openInstance());

    wHelp* second = chooseHelp();
    QVERIFY(second);
    QCOMPARE(shownText(second), expectedText(QStringLiteral("ReadMeFirst0.txt")));
}

// The opening text is rewritten after the first window has shown it. The second window must still
// show the first content.
void HelpWindowTest::openingTextIsReadOncePerRun() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    closeByCloseBox(chooseHelp());
    folder.writeResource(QStringLiteral("ReadMeFirst0.txt"), "Changed while the program runs.\n");
    QCOMPARE(shownText(chooseHelp()), expectedText(QStringLiteral("ReadMeFirst0.txt")));
}

// With no opening text the area is empty, and a file written later stays unseen until the program
// starts again.
void HelpWindowTest::missingOpeningTextOpensEmpty() {
    ProgramFolder folder;
    wHelp* help = chooseHelp();
    QVERIFY(help);
    QCOMPARE(shownText(help), QString());
    closeByCloseBox(help);
    // Not looked for again before the next launch.
    folder.writeResource(QStringLiteral("ReadMeFirst0.txt"), "Arrived too late.\n");
    QCOMPARE(shownText(chooseHelp()), QString());
}

void HelpWindowTest::textAreaCannotBeChanged() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    wHelp* help = chooseHelp();
    QPlainTextEdit* area = help->EditField1();
    area->setFocus();
    // Typing, Backspace and Return together would change any editable text, so an unchanged area
    // shows it is read-only.
    QTest::keyClicks(area, QStringLiteral("typed"));
    QTest::keyClick(area, Qt::Key_Backspace);
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst0.txt")));
    QVERIFY(area->isReadOnly());
    // With tabChangesFocus, Tab moves the focus instead of putting a tab into the area.
    QVERIFY(area->tabChangesFocus());
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A long text scrolls vertically.
    QByteArray longText;
    // 200 lines of 21 characters are far taller than the 461-pixel area.
    for (int line = 0; line < 200; ++line) longText += "A line of help text.\n";
    // Written after the window opened but before this topic was first chosen. The topic is only
    // read on its first click, so the long text is the one shown.
    folder.writeResource(QStringLiteral("ReadMeFirstMac1.txt"), longText);
    click(help->StaticText2());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
}

void HelpWindowTest::fonts_data() {
    programFonts();
}

void HelpWindowTest::fonts() {
    QFETCH(QString, family);
    QFETCH(int, size);
    ProgramFolder folder;
    writeHelpTexts(folder);
    // Set before the window opens, because the window takes the fonts as it is built.
    mGlobals::sTheFont = family;
    mGlobals::iTheFontSize = size;
    wHelp* help = chooseHelp();
    QCOMPARE(help->EditField1()->font().family(), family);
    // The text area uses the program size plus two pixels, so 12 gives 14.
    QCOMPARE(help->EditField1()->font().pixelSize(), size + 2);
    QCOMPARE(help->StaticText1()->font().family(), family);
    QCOMPARE(help->StaticText1()->font().pixelSize(), size + 2);
    for (LinkLabel* topic :
         {help->StaticText2(), help->StaticText3(), help->StaticText4(), help->StaticText5(),
          help->StaticText7(), help->StaticText8(), help->StaticText9()}) {
        QCOMPARE(topic->font().family(), family);
        QCOMPARE(topic->font().pixelSize(), size);
        QVERIFY(topic->font().underline());
    }
    // A topic keeps the text area's font.
    click(help->StaticText4());
    QCOMPARE(help->EditField1()->font().pixelSize(), size + 2);
}

// Each row gives the file's bytes and what the area must show. Markup is shown literally, never
// rendered.
void HelpWindowTest::helpTextsArePlainUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup") << QByteArray("<b>Bold?</b> &amp; <a href=\"https://example.org/\">link</a><br>")
                            << QStringLiteral(
                                   "<b>Bold?</b> &amp; <a href=\"https://example.org/\">link</a><br>");
    QTest::newRow("html document") << QByteArray("<html><body><h1>Title</h1></body></html>")
                                   << QStringLiteral("<html><body><h1>Title</h1></body></html>");
    // The bytes are the UTF-8 forms of the two non-ASCII characters in the expected string.
    QTest::newRow("utf-8") << QByteArray("Solf\xC3\xA8ge \xE2\x99\xAF")
                           << QStringLiteral("Solf\u00E8ge \u266F");
    // Bytes that are not UTF-8 are no help text: the area stays empty rather than showing garbage.
    QTest::newRow("invalid bytes") << QByteArray(
                                          "a\xFF"
                                          "b\xC3")
                                   << QString();
    QTest::newRow("lines") << QByteArray("one\ntwo\n\nfour") << QStringLiteral("one\ntwo\n\nfour");
}

void HelpWindowTest::helpTextsArePlainUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    ProgramFolder folder;
    // The opening text and the first topic get the same bytes, so both paths that read a file are
    // checked on one input.
    folder.writeResource(QStringLiteral("ReadMeFirst0.txt"), bytes);
    folder.writeResource(QStringLiteral("ReadMeFirstMac1.txt"), bytes);
    wHelp* help = chooseHelp();
    QCOMPARE(shownText(help), shown);
    // A topic shows the same file the same way as the opening text.
    help->EditField1()->clear();
    click(help->StaticText2());
    QCOMPARE(shownText(help), shown);
}

// Uses the program's real resources, compared with their own bytes decoded as UTF-8.
void HelpWindowTest::ourHelpTextsShowAsStored() {
    ProgramFolder folder;
    folder.copyAllRealResources();
    const auto stored = [](const QString& fileName) { return QString::fromUtf8(realResource(fileName)); };
    wHelp* help = chooseHelp();
    // Guards against both sides being empty, which would make the comparisons pass trivially.
    QVERIFY(!shownText(help).isEmpty());
    QCOMPARE(shownText(help), stored(QStringLiteral("ReadMeFirst0.txt")));
    const std::pair<LinkLabel*, const char*> topics[] = {
        {help->StaticText2(), "ReadMeFirstMac1.txt"}, {help->StaticText3(), "ReadMeFirstMac2.txt"},
        {help->StaticText4(), "ReadMeFirstMac3.txt"}, {help->StaticText5(), "ReadMeFirstMac4.txt"},
        {help->StaticText7(), "ReadMeFirst6.txt"},    {help->StaticText8(), "ReadMeFirst7.txt"},
        {help->StaticText9(), "ReadMeFirstMac8.txt"}};
    for (const auto& [label, file] : topics) {
        click(label);
        QCOMPARE(shownText(help), stored(QString::fromLatin1(file)));
    }
}

// A paragraph far longer than any real one (a file of one unbreakable line, say) is shown in pieces, so
// the window opens at once; every character is still there, in its order.
void HelpWindowTest::longParagraphsShowInPiecesWithNothingLost_data() {
    // cuts is how many line breaks the window adds; the two flags say which extra checks apply to
    // the row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cuts");
    QTest::addColumn<bool>("betweenWords");  // every cut falls after a word's trailing space
    QTest::addColumn<bool>("marksStay");     // no piece starts with a combining mark, cut off its letter
    const qsizetype longest = wHelp::kLongestShownParagraph;
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    // Exactly the longest length plus its line end is not cut at all.
    QTest::newRow("paragraph of the longest length") << QString(longest, u'x') + u'\n' << 0 << false << true;
    QTest::newRow("one line that cannot wrap") << QString(10000, u'W') << 2 << false << true;
    // 2000 copies of "word " give 10000 characters. Every cut must fall after a space.
    QTest::newRow("words") << QStringLiteral("word ").repeated(2000) << 2 << true << true;
    // A letter and its accent as two code points, and no place to break a line.
    QTest::newRow("letters with combining accents")
        << u'x' + QStringLiteral("e\u0301").repeated(3000) << 1 << false << true;
    // One letter with more marks than a piece holds can only be cut between two of them.
    QTest::newRow("one letter and its marks") << u'a' + QString(9999, QChar(0x0301)) << 2 << false << false;
    // Each emoji is two UTF-16 units, 10001 units in all. The test checks that no piece starts
    // with the second half of a pair.
    QTest::newRow("characters beyond 16 bits") << u'x' + emoji.repeated(5000) << 2 << false << true;
    QTest::newRow("one note and its marks beyond 16 bits")
        << u'a' + QString::fromUcs4(U"\U0001D165", 1).repeated(5000) << 2 << false << false;
    // A CR LF and two lone CRs are line ends, so only the 5000-character middle paragraph is long
    // enough to be cut.
    QTest::newRow("between short paragraphs, CR line ends")
        << QStringLiteral("Intro\r") + QString(5000, u'W') + QStringLiteral("\r\nEnd\r") << 1 << false
        << true;
}

void HelpWindowTest::longParagraphsShowInPiecesWithNothingLost() {
    QFETCH(QString, text);
    QFETCH(int, cuts);
    QFETCH(bool, betweenWords);
    QFETCH(bool, marksStay);
    ProgramFolder folder;
    folder.writeResource(QStringLiteral("ReadMeFirst0.txt"), text.toUtf8());
    const QString shown = shownText(chooseHelp());

    QString stored = text;
    // CR LF is replaced before lone CR; the other order would turn CR LF into two line ends.
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Newlines the window added beyond the stored line ends, which must equal the expected cuts.
    QCOMPARE(shown.count(u'\n') - stored.count(u'\n'), cuts);
    // With every newline removed both texts must be equal, so nothing is dropped, doubled or
    // reordered.
    QCOMPARE(QString(shown).remove(u'\n'), QString(stored).remove(u'\n'));
    const QStringList paragraphs = shown.split(u'\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QString& paragraph = paragraphs[i];
        QVERIFY(paragraph.size() <= wHelp::kLongestShownParagraph);
        QVERIFY2(paragraph.isEmpty() || !paragraph.front().isLowSurrogate(), "a character cut in two");
        if (marksStay && !paragraph.isEmpty()) {
            // left(2) decoded to UCS-4 yields the whole first code point even when it is a
            // surrogate pair, as U+1D165 is.
            const char32_t first = QStringView(paragraph).left(2).toUcs4()[0];
            QVERIFY2(!QChar::isMark(first), qPrintable(QStringLiteral("piece %1 starts with a mark").arg(i)));
        }
        // The last piece is exempt, since nothing follows it.
        if (betweenWords && i + 1 < paragraphs.size())
            QVERIFY2(paragraph.endsWith(u' '), qPrintable(paragraph.right(10)));
    }
}

// ---- The topic links --------------------------------------------------------------------------------------

void HelpTopicsTest::init() {
    // Runs before each test function and each data row.
    startApp();
}

// Pairs each topic label's object name with the file it must show.
void HelpTopicsTest::topicShowsItsFile_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::newRow("General Information") << "StaticText2"
                                         << "ReadMeFirstMac1.txt";
    QTest::newRow("System Requirements") << "StaticText3"
                                         << "ReadMeFirstMac2.txt";
    QTest::newRow("What's new") << "StaticText4"
                                << "ReadMeFirstMac3.txt";
    QTest::newRow("FAQ") << "StaticText5"
                         << "ReadMeFirstMac4.txt";
    QTest::newRow("Support") << "StaticText7"
                             << "ReadMeFirst6.txt";
    QTest::newRow("Use and Distribution") << "StaticText8"
                                          << "ReadMeFirst7.txt";
    QTest::newRow("Other Titles") << "StaticText9"
                                  << "ReadMeFirstMac8.txt";
}

void HelpTopicsTest::topicShowsItsFile() {
    QFETCH(QString, label);
    QFETCH(QString, file);
    ProgramFolder folder;
    writeHelpTexts(folder);
    wHelp* help = chooseHelp();
    click(help->findChild<LinkLabel*>(label));
    QCOMPARE(shownText(help), expectedText(file));
    // The same topic again shows the same text, and the window stays open.
    click(help->findChild<LinkLabel*>(label));
    QCOMPARE(shownText(help), expectedText(file));
    QCOMPARE(wHelp::openInstance(), help);
}

void HelpTopicsTest::missingTopicEmptiesTheArea() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    // Only the FAQ topic's file is taken away.
    folder.removeResource(QStringLiteral("ReadMeFirstMac4.txt"));
    wHelp* help = chooseHelp();
    click(help->StaticText5());
    QCOMPARE(shownText(help), QString());
    // A missing file does not stop a later topic from showing its own file.
    click(help->StaticText7());
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst6.txt")));
    // Added while the program runs: still empty until the next launch.
    folder.writeResource(QStringLiteral("ReadMeFirstMac4.txt"), "Too late.\n");
    click(help->StaticText5());
    QCOMPARE(shownText(help), QString());
}

// The file is changed after its first read. The second click must show the first content.
void HelpTopicsTest::topicTextIsReadOncePerRun() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    wHelp* help = chooseHelp();
    click(help->StaticText8());
    folder.writeResource(QStringLiteral("ReadMeFirst7.txt"), "Changed on disk.\n");
    click(help->StaticText8());
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst7.txt")));

    // The text outlives the window.
    closeByCloseBox(help);
    // The file is gone before the new window opens, so the text shown can only come from what was
    // read earlier in the run.
    folder.removeResource(QStringLiteral("ReadMeFirst7.txt"));
    help = chooseHelp();
    click(help->StaticText8());
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst7.txt")));
}

// One row for each mouse button in kMouseButtons.
void HelpTopicsTest::onlyTheReleaseActs_data() {
    QTest::addColumn<int>("button");
    for (const auto& [caption, button] : kMouseButtons)
        QTest::addRow("%s button", caption) << int(button);
}

void HelpTopicsTest::onlyTheReleaseActs() {
    QFETCH(int, button);
    const auto mouseButton = Qt::MouseButton(button);
    ProgramFolder folder;
    writeHelpTexts(folder);
    wHelp* help = chooseHelp();
    // A press alone must leave the opening text in place.
    mouseOnWindow(QEvent::MouseButtonPress, help->StaticText3(), QPoint(5, 5), mouseButton);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst0.txt")));
    mouseOnWindow(QEvent::MouseButtonRelease, help->StaticText3(), QPoint(5, 5), mouseButton);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirstMac2.txt")));

    // A release over a link of a press that began elsewhere is no click on the link.
    mouseOnWindow(QEvent::MouseButtonPress, help->EditField1()->viewport(), QPoint(5, 5), mouseButton);
    mouseOnWindow(QEvent::MouseButtonRelease, help->StaticText4(), QPoint(5, 5), mouseButton);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirstMac2.txt")));
    // The right button opens the text area's own menu; the student closes it.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    // A press on a link released beside it shows the topic.
    mouseOnWindow(QEvent::MouseButtonPress, help->StaticText4(), QPoint(5, 5), mouseButton);
    // The label is 20 pixels high, so y = 40 is below it. The test expects the topic to show
    // anyway, because the press began on the link.
    mouseOnWindow(QEvent::MouseButtonRelease, help->StaticText4(), QPoint(5, 40), mouseButton);
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirstMac3.txt")));
}

// ---- The About box ----------------------------------------------------------------------------------------

void AboutTest::init() {
    startApp();
}

void AboutTest::texts() {
    ProgramFolder folder;
    // The title picture the box shows is written at 480 by 67, and the logo canvas must keep that
    // size.
    folder.writeResource(QStringLiteral("pProgramTitle.bmp"), makeBmp(480, 67));
    About* about = chooseAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->content()->size(), QSize(515, 250));
    QVERIFY(about->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!about->menuWidget());
    QCOMPARE(about->stVersion()->text(), QStringLiteral("Version 5.1.1"));
    QCOMPARE(about->stPleaseSend()->text(), QStringLiteral("Please send questions or comments to"));
    QCOMPARE(about->stEmail()->text(), Settings::kSupportMailAddress);
    QCOMPARE(about->stFind()->text(), QStringLiteral("Find info and any available updates on the web at"));
    QCOMPARE(about->stWeb()->text(), Settings::kProductWebPage);
    QCOMPARE(about->stCopyright()->text(), Settings::kCopyrightLine);
    QCOMPARE(about->stDeveloped()->text(), Settings::kCreditsLine);
    QVERIFY(about->cvProgramLogo()->backdrop());
    QCOMPARE(about->cvProgramLogo()->backdrop()->size(), QSize(480, 67));
    // Positions are in content coordinates, as placeOf gives them.
    QCOMPARE(placeOf(about, about->cvProgramLogo()), QRect(29, 4, 480, 67));
    QCOMPARE(placeOf(about, about->stEmail()), QRect(39, 107, 470, 20));
    QCOMPARE(placeOf(about, about->stWeb()), QRect(39, 149, 470, 20));
    QCOMPARE(placeOf(about, about->stScoreCollector()), QRect(39, 186, 463, 20));
}

void AboutTest::aboutTwiceGivesOneBoxInFront() {
    ProgramFolder folder;
    About* about = chooseAbout();
    QVERIFY(about);
    wHelp* help = chooseHelp();
    QTRY_COMPARE(QApplication::activeWindow(), help);
    // The marked text tells whether the second choice rebuilt or refilled the box instead of
    // bringing the existing one forward.
    about->stVersion()->setText(QStringLiteral("marked"));  // a second open handler would overwrite this
    QCOMPARE(chooseAbout(), about);
    QTRY_COMPARE(QApplication::activeWindow(), about);
    QCOMPARE(about->stVersion()->text(), QStringLiteral("marked"));
    int boxes = 0;
    for (platform::Window* window : platform::Window::openWindows())
        boxes += qobject_cast<About*>(window) != nullptr;
    QCOMPARE(boxes, 1);
}

// After the close box, choosing About again builds a fresh box, so the marked text is gone.
void AboutTest::closingAndReopeningBuildsANewBox() {
    ProgramFolder folder;
    QPointer<About> first = chooseAbout();
    first->stVersion()->setText(QStringLiteral("marked"));
    closeByCloseBox(first);
    QVERIFY(!first);
    About* second = chooseAbout();
    QVERIFY(second);
    QCOMPARE(second->stVersion()->text(), QStringLiteral("Version 5.1.1"));
}

void AboutTest::collectorStatusLine_data() {
    // Whether a key file is written, what it holds, and the status line the box must show.
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("line");
    const QString on = QStringLiteral("Corvane Compatibility is active.");
    const QString off = QStringLiteral("Corvane Compatibility is not active.");
    QTest::newRow("no key file") << false << QByteArray() << off;
    // The rows expect the line "is active" only when a second line of at least five characters
    // follows the first. Four characters, a single line, or no file all give "is not active".
    QTest::newRow("five characters") << true << QByteArray("key\nabcde\n") << on;
    QTest::newRow("long group name") << true << QByteArray("key\nmusic-room-3\n") << on;
    QTest::newRow("four characters") << true << QByteArray("key\nabcd\n") << off;
    QTest::newRow("one line") << true << QByteArray("key\n") << off;
}

void AboutTest::collectorStatusLine() {
    QFETCH(bool, keyFile);
    QFETCH(QByteArray, contents);
    QFETCH(QString, line);
    ProgramFolder folder;
    if (keyFile) folder.writeKeyFile(contents);
    // The application's open event runs after the key file is in place and before the box is
    // built.
    App::instance()->Event_Open();
    QCOMPARE(chooseAbout()->stScoreCollector()->text(), line);
}

void AboutTest::labelsAreArial10WhateverTheProgramFont_data() {
    programFonts();
}

// The About labels stay Arial at 10 pixels whatever the program font. Only the mail and web links
// are underlined and red (237, 24, 30); the rest are black.
void AboutTest::labelsAreArial10WhateverTheProgramFont() {
    QFETCH(QString, family);
    QFETCH(int, size);
    ProgramFolder folder;
    mGlobals::sTheFont = family;
    mGlobals::iTheFontSize = size;
    About* about = chooseAbout();
    const QColor red(237, 24, 30);
    const QList<std::pair<QLabel*, bool>> labels = {
        {about->stPleaseSend(), false}, {about->stFind(), false},          {about->stEmail(), true},
        {about->stWeb(), true},         {about->stCopyright(), false},     {about->stVersion(), false},
        {about->stDeveloped(), false},  {about->stScoreCollector(), false}};
    for (const auto& [label, isLink] : labels) {
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pixelSize(), 10);
        QVERIFY(!label->font().bold());
        QVERIFY(!label->font().italic());
        QCOMPARE(label->font().underline(), isLink);
        QCOMPARE(label->palette().color(QPalette::WindowText), isLink ? red : QColor(Qt::black));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // No label may be selectable or editable by mouse or keyboard.
        QVERIFY(!(label->textInteractionFlags() &
                  (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)));
    }
}

// The box must be centred on the primary screen's available area, not over the help window moved
// to the top-left corner.
void AboutTest::centredOnTheMainScreen() {
    ProgramFolder folder;
    // Not over the window in front, as other windows open.
    wHelp* help = chooseHelp();
    help->move(0, 0);
    QTRY_COMPARE(QApplication::activeWindow(), help);
    About* about = chooseAbout();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within a frame's width: the platform adds the frame only once the box is shown.
    QVERIFY2((about->frameGeometry().center() - centre).manhattanLength() <= 8,
             qPrintable(QStringLiteral("box centre %1,%2")
                            .arg(about->frameGeometry().center().x())
                            .arg(about->frameGeometry().center().y())));
}

// Plain labels must keep the arrow pointer, and clicks on them must open nothing and leave the box
// open.
void AboutTest::plainLabelsAreNoLinks() {
    ProgramFolder folder;
    UrlRecorder recorder;
    About* about = chooseAbout();
    for (QLabel* label : {about->stPleaseSend(), about->stFind(), about->stVersion(), about->stCopyright()}) {
        QTest::mouseMove(label, QPoint(5, 5));
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
        click(label);
    }
    // The icon canvas is not a link either.
    click(about->Canvas1());
    QCOMPARE(recorder.urls, QList<QUrl>());
    QCOMPARE(About::openInstance(), about);
}

// ---- Links and the icon, in both windows ------------------------------------------------------------------

void LinkTest::init() {
    startApp();
}

namespace {

// Where a link's button is let go. The data rows store it as an int.
enum class Release { OnTheLabel, BesideTheLabel, OutsideTheWindow };

// static_cast gives both branches of the conditional one pointer type. findChild returns null if
// no label has that name, which the tests check.
LinkLabel* openLink(const QString& window, const QString& name) {
    platform::Window* shown =
        window == QLatin1String("help") ? static_cast<platform::Window*>(chooseHelp()) : chooseAbout();
    return shown->findChild<LinkLabel*>(name);
}

}  // namespace

// Builds 27 single-button rows (three release points, three buttons, three links) plus six
// two-button rows.
void LinkTest::linkOpensExactlyItsAddress_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("release");
    QTest::addColumn<int>("button");
    // Qt::NoButton here means only one button is pressed.
    QTest::addColumn<int>("also");             // a second button pressed while the first is down
    QTest::addColumn<bool>("alsoLetGoFirst");  // and let go before it
    QTest::addColumn<QString>("address");
    // The mail link's address is the support address behind the mailto scheme.
    const QString mail = QStringLiteral("mailto:") + Settings::kSupportMailAddress;
    const std::pair<const char*, Release> releases[] = {{"on the label", Release::OnTheLabel},
                                                        {"beside the label", Release::BesideTheLabel},
                                                        {"outside the window", Release::OutsideTheWindow}};
    const auto addLinkRows = [&mail](const QString& name, Release release, Qt::MouseButton button,
                                     Qt::MouseButton also, bool alsoLetGoFirst) {
        QTest::addRow("help web link, %s", qPrintable(name))
            << "help"
            << "StaticText1" << int(release) << int(button) << int(also) << alsoLetGoFirst
            << Settings::kProductWebPage;
        QTest::addRow("About web link, %s", qPrintable(name))
            << "about"
            << "stWeb" << int(release) << int(button) << int(also) << alsoLetGoFirst
            << Settings::kProductWebPage;
        QTest::addRow("About mail link, %s", qPrintable(name))
            << "about"
            << "stEmail" << int(release) << int(button) << int(also) << alsoLetGoFirst << mail;
    };
    for (const auto& [where, release] : releases)
        for (const auto& [caption, button] : kMouseButtons)
            addLinkRows(QStringLiteral("%1 button released %2").arg(caption, where), release, button,
                        Qt::NoButton, false);
    // Two buttons down on a link make one click, whichever is let go first.
    addLinkRows(QStringLiteral("left and right buttons, left let go first"), Release::OnTheLabel,
                Qt::LeftButton, Qt::RightButton, false);
    // The right button is let go first here, and the release happens beside the label.
    addLinkRows(QStringLiteral("left and right buttons, right let go first"), Release::BesideTheLabel,
                Qt::LeftButton, Qt::RightButton, true);
}

void LinkTest::linkOpensExactlyItsAddress() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(int, release);
    QFETCH(int, button);
    QFETCH(int, also);
    QFETCH(bool, alsoLetGoFirst);
    QFETCH(QString, address);
    ProgramFolder folder;
    writeHelpTexts(folder);
    UrlRecorder recorder;
    LinkLabel* link = openLink(window, label);
    QVERIFY(link);
    // (5, 5) is on the label, (-30, -60) is beside it, and (-2000, 3000) is far outside the
    // window. The test expects every row to open the address once, because the press began on the
    // link.
    const QPoint releasePoint = release == int(Release::OnTheLabel)       ? QPoint(5, 5)
                                : release == int(Release::BesideTheLabel) ? QPoint(-30, -60)
                                                                          : QPoint(-2000, 3000);
    // Release order: the second button goes in at 0 or 1, giving for example [Left, Right] or
    // [Right, Left].
    QList<Qt::MouseButton> letGo{Qt::MouseButton(button)};
    mouseOnWindow(QEvent::MouseButtonPress, link, QPoint(5, 5), Qt::MouseButton(button));
    if (also != Qt::NoButton) {
        mouseOnWindow(QEvent::MouseButtonPress, link, QPoint(5, 5), Qt::MouseButton(also));
        letGo.insert(alsoLetGoFirst ? 0 : 1, Qt::MouseButton(also));
    }
    // No press may open anything.
    QCOMPARE(recorder.urls, QList<QUrl>());
    // The link acts on the last release alone. Every button is let go before anything is compared, so that a
    // failure leaves no button down for the tests after it.
    QList<qsizetype> openedAfterEachRelease;
    for (const Qt::MouseButton up : letGo) {
        mouseOnWindow(QEvent::MouseButtonRelease, link, releasePoint, up);
        openedAfterEachRelease.append(recorder.urls.size());
    }
    // For two releases this expects [0, 1]: nothing after the first release, exactly one address
    // after the last.
    QList<qsizetype> expectedOpened(letGo.size(), 0);
    expectedOpened.last() = 1;
    QCOMPARE(openedAfterEachRelease, expectedOpened);
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl(address)});
    // The text is compared as well as the QUrl, so the address must match character for character.
    QCOMPARE(recorder.urls.first().toString(), address);
    // The window stays open as it was.
    QVERIFY(!static_cast<platform::Window*>(link->window())->isClosed());
    // Only the help rows have a help window open. Its web link must not change the shown text.
    if (wHelp* help = wHelp::openInstance())
        QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst0.txt")));
}

// A release that the label is given without its press is no click, nor is a second release after a click.
void LinkTest::releaseWithoutItsPressIsNoClick() {
    // A release sent straight to the label, with no press before it, must open nothing and change
    // no topic.
    ProgramFolder folder;
    writeHelpTexts(folder);
    UrlRecorder recorder;
    const auto release = [](LinkLabel* link) {
        // The buttons argument is NoButton because the left button is already up once it is
        // released.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &up);
    };
    wHelp* help = chooseHelp();
    release(help->StaticText1());
    release(help->StaticText2());
    About* about = chooseAbout();
    release(about->stWeb());
    release(about->stEmail());
    QCOMPARE(recorder.urls, QList<QUrl>());
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst0.txt")));

    // A full click opens the mail address once; the extra release after it must not open it again.
    click(about->stEmail());
    release(about->stEmail());
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + Settings::kSupportMailAddress)});
}

// One row per help label and per About link, naming the window that owns it.
void LinkTest::pointerIsAHandOverEveryLink_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    for (const char* name : {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5",
                             "StaticText7", "StaticText8", "StaticText9"})
        QTest::newRow(name) << "help" << name;
    QTest::newRow("stEmail") << "about"
                             << "stEmail";
    QTest::newRow("stWeb") << "about"
                           << "stWeb";
}

void LinkTest::pointerIsAHandOverEveryLink() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    ProgramFolder folder;
    LinkLabel* link = openLink(window, label);
    QVERIFY(link);
    QWidget* content = static_cast<platform::Window*>(link->window())->content();
    // The pointer starts over the content, so the next move is an entry into the label.
    QTest::mouseMove(content, QPoint(1, 1));
    QTest::mouseMove(link, QPoint(5, 5));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(content, QPoint(1, 1));
    QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
    // Only the label's own pointer changes.
    QTest::mouseMove(link, QPoint(5, 5));
    // While the pointer is over the link, neither the content nor the window may take the hand
    // cursor.
    QCOMPARE(content->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(link->window()->cursor().shape(), Qt::ArrowCursor);
}

// Sounds are switched on and their files exist, so any link that asked for a sound would be
// counted.
void LinkTest::linksPlayNoSound() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    for (const char* sound : {"ElectronicBleep.wav", "chime.wav", "CorrectAnswer.wav"})
        folder.writeResource(QString::fromLatin1(sound), makeWav(50));
    mGlobals::bSoundOn = true;
    CountingSoundOutput sounds;
    UrlRecorder recorder;
    wHelp* help = chooseHelp();
    // Of the help window's labels only the web link opens an address; with the About box's two
    // links that makes three.
    for (LinkLabel* link : help->findChildren<LinkLabel*>()) click(link);
    About* about = chooseAbout();
    click(about->stEmail());
    click(about->stWeb());
    QCOMPARE(recorder.urls.size(), 3);
    QCOMPARE(sounds.totalPlays(), 0);
    QCOMPARE(sounds.beeps, 0);
}

// Three file sizes for each window: one to shrink, one not square, and one to enlarge. The help
// canvas is 155 by 155 and the About canvas is 128 by 127.
void LinkTest::iconIsResizedWithoutSmoothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("iconFile");
    QTest::addColumn<QSize>("shown");
    const QSize help(155, 155);
    const QSize about(128, 127);
    for (const QSize file : {QSize(512, 512), QSize(300, 90), QSize(3, 7)}) {
        QTest::addRow("help, %dx%d icon", file.width(), file.height()) << "help" << file << help;
        QTest::addRow("About, %dx%d icon", file.width(), file.height()) << "about" << file << about;
    }
}

void LinkTest::iconIsResizedWithoutSmoothing() {
    QFETCH(QString, window);
    QFETCH(QSize, iconFile);
    QFETCH(QSize, shown);
    ProgramFolder folder;
    // The icon file gets the checkerboard in the row's size, whatever its name suggests.
    folder.writeResource(QStringLiteral("QuivelIcon512x512.bmp"),
                         checkerboardBmp(iconFile.width(), iconFile.height()));
    platform::Canvas* canvas =
        window == QLatin1String("help") ? chooseHelp()->Canvas1() : chooseAbout()->Canvas1();
    QCOMPARE(canvas->size(), shown);
    const QImage* icon = canvas->backdrop();
    QVERIFY(icon);
    QCOMPARE(icon->size(), shown);
    // Every pixel is one of the icon's own colours, both of them present: nothing blended.
    QSet<QRgb> colours;
    for (int y = 0; y < icon->height(); ++y)
        for (int x = 0; x < icon->width(); ++x) colours.insert(icon->pixel(x, y) | 0xFF000000u);
    // Exactly black and white, both present, so any blended or lost colour fails the test.
    QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

// Without the icon file the canvases have no backdrop, while the text, the web link and the status
// line are unaffected.
void LinkTest::missingIconLeavesTheCanvasEmpty() {
    ProgramFolder folder;
    writeHelpTexts(folder);
    wHelp* help = chooseHelp();
    QVERIFY(!help->Canvas1()->backdrop());
    QCOMPARE(shownText(help), expectedText(QStringLiteral("ReadMeFirst0.txt")));
    QCOMPARE(help->StaticText1()->text(), Settings::kProductWebPage);
    About* about = chooseAbout();
    QVERIFY(!about->Canvas1()->backdrop());
    QCOMPARE(about->stScoreCollector()->text(), QStringLiteral("Corvane Compatibility is not active."));
}
