#include "tst_results.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <random>

#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"
#include "results/EasyUDPSocket.h"
#include "results/EndGame.h"
#include "results/NameField.h"
#include "results/ScoreReport.h"
#include "results/wResults2.h"
#include "setup/wDrillParam.h"

using namespace testing;

namespace {

const QString kName52 = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabcd Efghijklmn Opqrstuv");

QStringList windows() {
    return {QStringLiteral("EndGame"), QStringLiteral("wResults2")};
}

// A row per window.
void addWindowRows() {
    QTest::addColumn<QString>("which");
    for (const QString& which : windows()) QTest::newRow(qPrintable(which)) << which;
}

// Rows per window with a switch on and off.
void addWindowSwitchRows(const char* column) {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>(column);
    for (const QString& which : windows()) {
        QTest::addRow("%s %s on", qPrintable(which), column) << which << true;
        QTest::addRow("%s %s off", qPrintable(which), column) << which << false;
    }
}

// Notes the sounds started before the set-up window opened; puts the counting output back when it goes.
class SetUpWatchingSounds final : public platform::SoundOutput {
public:
    explicit SetUpWatchingSounds(CountingSoundOutput& counting) : counting_(counting) {
        platform::installSoundOutput(this);
    }
    ~SetUpWatchingSounds() override { platform::installSoundOutput(&counting_); }
    void play(platform::Sound& sound) override {
        if (!wDrillParam::openInstance())
            beforeSetUp.append(ResourceCatalogue::soundFileNameForTesting(sound));
    }
    void beep() override {}
    QStringList beforeSetUp;

private:
    CountingSoundOutput& counting_;
};

struct Enabled {
    bool print, again, quit;
};

QString buttonStates(const ResultsView& view) {
    return QStringLiteral("print=%1 again=%2 quit=%3")
        .arg(view.print->isEnabled())
        .arg(view.again->isEnabled())
        .arg(view.quit->isEnabled());
}

QString expectedStates(Enabled e) {
    return QStringLiteral("print=%1 again=%2 quit=%3").arg(e.print).arg(e.again).arg(e.quit);
}

// One key event per character, as a keyboard sends a character outside the BMP.
void typeCharacters(QWidget* field, const QString& text) {
    for (const uint character : text.toUcs4())
        QTest::sendKeyEvent(QTest::KeyAction::Click, field, Qt::Key_unknown,
                            QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1),
                            Qt::NoModifier);
}

// One input method commit per character.
void commitCharacters(QWidget* field, const QString& text) {
    for (const uint character : text.toUcs4()) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1));
        QApplication::sendEvent(field, &commit);
    }
}

// The ways a student pastes into the name field. The middle button pastes the selection, which only some
// systems have (X11).
const char* const kPasteWays[] = {"shortcut", "menu", "middle button", "drop"};

bool canPasteThisWay(const QString& how) {
    return how != QLatin1String("middle button") || QApplication::clipboard()->supportsSelection();
}

// Opens the field's context menu at its cursor and chooses the item whose caption starts with `caption`.
void chooseFromContextMenu(QLineEdit* field, const QString& caption) {
    const QPoint atCursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, atCursor, field->mapToGlobal(atCursor));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const QAction* action) { return action->text().startsWith(caption); });
    QVERIFY(item != items.end());
    (*item)->trigger();
    menu->close();
}

// Pastes the text into the field at its cursor, the way `how` names.
void pasteInto(QLineEdit* field, const QString& how, const QString& text) {
    QClipboard* clipboard = QApplication::clipboard();
    const QPoint atCursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (how == QLatin1String("shortcut")) {
        clipboard->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
    } else if (how == QLatin1String("menu")) {
        clipboard->setText(text);
        chooseFromContextMenu(field, QStringLiteral("&Paste"));
    } else if (how == QLatin1String("middle button")) {
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, atCursor);
    } else {
        QMimeData dragged;
        dragged.setText(text);
        QDragEnterEvent enter(atCursor, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(atCursor, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
    }
}

// An edit as editName takes it: what it does, and the text it types or pastes, if any.
struct Act {
    QString kind;
    QString text;
};

Act actOf(const QString& step) {
    const qsizetype space = step.indexOf(u' ');
    return space < 0 ? Act{step, QString()} : Act{step.first(space), step.sliced(space + 1)};
}

// One edit of the name field as a student makes it: "type <text>" (a key per character), "commit <text>" (an
// input method's commit per character), "paste <text>" (the paste shortcut), "drop <text>" (dropped at the
// cursor), "undo by menu" and "redo by menu" (the context menu's Undo and Redo), or a key: "undo", "redo",
// "home", "end", "shift+left", "shift+home", "backspace", "delete", "cut", "select all".
void editName(QLineEdit* field, const QString& step) {
    const auto [action, text] = actOf(step);
    if (action == QLatin1String("type"))
        typeCharacters(field, text);
    else if (action == QLatin1String("commit"))
        commitCharacters(field, text);
    else if (action == QLatin1String("paste"))
        pasteInto(field, QStringLiteral("shortcut"), text);
    else if (action == QLatin1String("drop"))
        pasteInto(field, action, text);
    else if (step == QLatin1String("undo"))
        QTest::keySequence(field, QKeySequence::Undo);
    else if (step == QLatin1String("redo"))
        QTest::keySequence(field, QKeySequence::Redo);
    else if (step == QLatin1String("undo by menu"))
        chooseFromContextMenu(field, QStringLiteral("&Undo"));
    else if (step == QLatin1String("redo by menu"))
        chooseFromContextMenu(field, QStringLiteral("&Redo"));
    else if (step == QLatin1String("home"))
        QTest::keyClick(field, Qt::Key_Home);
    else if (step == QLatin1String("end"))
        QTest::keyClick(field, Qt::Key_End);
    else if (step == QLatin1String("shift+left"))
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    else if (step == QLatin1String("shift+home"))
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    else if (step == QLatin1String("backspace"))
        QTest::keyClick(field, Qt::Key_Backspace);
    else if (step == QLatin1String("delete"))
        QTest::keyClick(field, Qt::Key_Delete);
    else if (step == QLatin1String("cut"))
        QTest::keySequence(field, QKeySequence::Cut);
    else if (step == QLatin1String("select all"))
        QTest::keySequence(field, QKeySequence::SelectAll);
    else
        QFAIL(qPrintable(QStringLiteral("no such edit: ") + step));
}

// The text with every character outside printable ASCII written as its code, so a failure shows what the
// field held.
QString readable(const QString& text) {
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() >= 0x20 && c.unicode() < 0x7f
                     ? QString(c)
                     : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    return shown;
}

// What is wrong with the name field, if anything: it must hold one line of at most 52 characters with no
// control character and no half of a surrogate pair, its cursor must stand in the text between two characters
// and its selection, if any, must lie in the text.
QString brokenRule(const QLineEdit* field) {
    const QString text = field->text();
    QStringList broken;
    if (std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
        }))
        broken << QStringLiteral("control character");
    if (text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator))
        broken << QStringLiteral("line break");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool paired = text[i].isHighSurrogate()  ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                            : text[i].isLowSurrogate() ? i > 0 && text[i - 1].isHighSurrogate()
                                                       : true;
        if (!paired) broken << QStringLiteral("lone surrogate at %1").arg(i);
    }
    if (text.toUcs4().size() > NameField::kMaxLength) broken << QStringLiteral("over 52 characters");
    const int cursor = field->cursorPosition();
    const bool inPair = cursor > 0 && cursor < text.size() && text[cursor - 1].isHighSurrogate() &&
                        text[cursor].isLowSurrogate();
    if (cursor < 0 || cursor > text.size() || inPair) broken << QStringLiteral("cursor at %1").arg(cursor);
    if (field->hasSelectedText() && (field->selectionStart() < 0 || field->selectionEnd() > text.size()))
        broken << QStringLiteral("selection from %1 to %2")
                      .arg(field->selectionStart())
                      .arg(field->selectionEnd());
    if (broken.isEmpty()) return {};
    return broken.join(u", ") + QStringLiteral(" in \"") + readable(text) + u'"';
}

}  // namespace

void ResultsFixture::setUpRound() {
    round_ = std::make_unique<FinishedRound>();
    sender_ = std::make_unique<RecordingSender>();
}

void ResultsFixture::tearDownRound() {
    round_.reset();
    sender_.reset();
}

void ResultsFixture::closeAndCheckTheReportedName(const ResultsView& view, const QString& name) {
    view.window->closeWindow();
    QCOMPARE(sender_->reports.size(), 1);
    const QString line = mGlobals::mEncodeWordReverse(sender_->reports.first().line);
    QVERIFY2(line.startsWith(name + QStringLiteral(", Tonaric 5.1.1, ")), qPrintable(readable(line)));
}

// ---- The windows ------------------------------------------------------------------------------------------

void ResultWindowsTest::timeLine_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("line");
    const std::pair<int, const char*> times[] = {
        {0, "Your time was 0 seconds."}, {1, "Your time was 1 seconds."}, {59, "Your time was 59 seconds."},
        {60, "Your time was 1:00."},     {69, "Your time was 1:09."},     {70, "Your time was 1:10."},
        {3599, "Your time was 59:59."},  {3600, "Your time was 60:00."}};
    for (const QString& which : windows())
        for (const auto& [seconds, line] : times)
            QTest::addRow("%s %d s", qPrintable(which), seconds)
                << which << seconds << QString::fromLatin1(line);
}

void ResultWindowsTest::timeLine() {
    QFETCH(QString, which);
    QFETCH(int, seconds);
    QFETCH(QString, line);
    mGlobals::iTime = seconds;
    const ResultsView view = openResults(which);
    QCOMPARE(view.timeLine->text(), line);
    QVERIFY(view.timeLine->isVisible());
}

void ResultWindowsTest::untimedRoundShowsNoTimeLine_data() {
    addWindowRows();
}

void ResultWindowsTest::untimedRoundShowsNoTimeLine() {
    QFETCH(QString, which);
    mGlobals::bIsTimerOn = false;
    mGlobals::iTime = 125;  // whatever the clock holds
    const ResultsView view = openResults(which);
    QVERIFY(!view.timeLine->isVisible());
    QVERIFY(view.timeLine->text().isEmpty());
    // Nothing moves up into the empty place.
    QCOMPARE(view.dateLine->y(), which == QLatin1String("EndGame") ? 110 : 246);
}

void ResultWindowsTest::scoreAndDateLines_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("scoreLine");
    QTest::newRow("perfect 50") << "EndGame" << 50 << 50 << "You scored 50 out of 50 questions.";
    QTest::newRow("perfect 10") << "EndGame" << 10 << 10 << "You scored 10 out of 10 questions.";
    QTest::newRow("all wrong") << "wResults2" << 0 << 25 << "You scored 0 out of 25 questions.";
    QTest::newRow("some wrong") << "wResults2" << 49 << 50 << "You scored 49 out of 50 questions.";
}

void ResultWindowsTest::scoreAndDateLines() {
    QFETCH(QString, which);
    QFETCH(int, score);
    QFETCH(int, total);
    QFETCH(QString, scoreLine);
    mGlobals::iScore = score;
    mGlobals::iTotalQuestions = total;
    const ResultsView view = openResults(which);
    QCOMPARE(view.scoreLine->text(), scoreLine);
    QCOMPARE(view.dateLine->text(), kDateLine);
    QCOMPARE(view.window->windowTitle(), QStringLiteral("Results"));
    QCOMPARE(view.window->content()->size(),
             which == QLatin1String("EndGame") ? QSize(516, 245) : QSize(484, 382));
}

void ResultWindowsTest::chimeAtOpening_data() {
    addWindowSwitchRows("soundOn");
}

void ResultWindowsTest::chimeAtOpening() {
    QFETCH(QString, which);
    QFETCH(bool, soundOn);
    mGlobals::bSoundOn = soundOn;
    const ResultsView view = openResults(which);
    QCOMPARE(round_->sounds.plays(QStringLiteral("chime.wav")), soundOn ? 1 : 0);
    QCOMPARE(round_->sounds.totalPlays(), soundOn ? 1 : 0);
    // Bringing the window to the front again repeats nothing.
    view.window->Show();
    QCOMPARE(round_->sounds.totalPlays(), soundOn ? 1 : 0);
}

void ResultWindowsTest::nameGate_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("reporting");
    QTest::addColumn<QString>("prompt");
    for (const QString& which : windows()) {
        QTest::addRow("%s reporting on", qPrintable(which)) << which << true << "Your Name: (Required)";
        QTest::addRow("%s reporting off", qPrintable(which))
            << which << false << "Your Name: (Required to Print)";
    }
}

void ResultWindowsTest::nameGate() {
    QFETCH(QString, which);
    QFETCH(bool, reporting);
    QFETCH(QString, prompt);
    mGlobals::bScoreCollectorActive = reporting;
    const ResultsView view = openResults(which);
    QCOMPARE(view.namePrompt->text(), prompt);
    QCOMPARE(buttonStates(view), expectedStates({false, !reporting, !reporting}));

    // A blank is a name as far as the gate goes.
    QTest::keyClick(view.name, Qt::Key_Space);
    QCOMPARE(buttonStates(view), expectedStates({true, true, true}));
    // Erasing the name keeps every button.
    QTest::keyClick(view.name, Qt::Key_Backspace);
    QVERIFY(view.name->text().isEmpty());
    QCOMPARE(buttonStates(view), expectedStates({true, true, true}));
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    view.name->clear();
    QCOMPARE(buttonStates(view), expectedStates({true, true, true}));
}

void ResultWindowsTest::nameFieldTakesOneLineOfAtMost52_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("before");  // typed first
    QTest::addColumn<QString>("how");     // "type", "type at start" or "paste"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name");
    const QString fiftyTwo = kName52;
    const QString clef = QString::fromUcs4(U"\U0001D11E");  // one character, two UTF-16 units
    const QString accented = QStringLiteral("\u00e9\u00c5\u00f6\u00df");
    const QString mixed = QStringLiteral("Ann ") + clef.repeated(20) + accented.repeated(7);  // 52 characters
    for (const QString& which : windows()) {
        const QByteArray w = which.toLatin1();
        const auto row = [&w](const char* name) { return &QTest::addRow("%s %s", w.data(), name); };
        *row("52 typed") << which << "" << "type" << fiftyTwo << fiftyTwo;
        *row("53rd typed refused") << which << "" << "type" << fiftyTwo + u'Z' << fiftyTwo;
        *row("typed into a full field refused") << which << fiftyTwo << "type at start" << "Z" << fiftyTwo;
        *row("long paste cut") << which << "" << "paste" << fiftyTwo + QStringLiteral("XYZ") << fiftyTwo;
        *row("LF pasted") << which << "" << "paste" << "Ann\nLee" << "Ann Lee";
        *row("CR LF pasted") << which << "" << "paste" << "Ann\r\nLee\r\n" << "Ann Lee ";
        *row("CR pasted") << which << "" << "paste" << "Ann\rLee" << "Ann Lee";
        *row("paragraph separator pasted")
            << which << "" << "paste" << QStringLiteral("Ann") + QChar::ParagraphSeparator + "Lee"
            << "Ann Lee";
        *row("non-ASCII pasted") << which << "" << "paste" << "Zoë Ångström" << "Zoë Ångström";

        // 52 counts characters, not UTF-16 units.
        *row("52 accented typed") << which << "" << "type" << accented.repeated(13) << accented.repeated(13);
        *row("53rd accented typed refused")
            << which << "" << "type" << accented.repeated(13) + u'\u00e8' << accented.repeated(13);
        *row("30 outside the BMP typed") << which << "" << "type" << clef.repeated(30) << clef.repeated(30);
        *row("53rd outside the BMP typed refused")
            << which << "" << "type" << clef.repeated(53) << clef.repeated(52);
        *row("mix of 52 typed") << which << "" << "type" << mixed << mixed;
        *row("mix, 53rd refused") << which << "" << "type" << mixed + clef << mixed;
        *row("long paste outside the BMP cut")
            << which << "" << "paste" << clef.repeated(60) << clef.repeated(52);
        *row("long mixed paste cut") << which << "" << "paste" << mixed + clef + u'x' << mixed;
        *row("paste after a typed name keeps its beginning")
            << which << "Ann " << "paste" << clef.repeated(60) << "Ann " + clef.repeated(48);
        *row("paste with line breaks cut after joining")
            << which << "" << "paste" << "Ann\r\n" + clef.repeated(50) << "Ann " + clef.repeated(48);
    }
}

void ResultWindowsTest::nameFieldTakesOneLineOfAtMost52() {
    QFETCH(QString, which);
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, name);
    mGlobals::bScoreCollectorActive = true;
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, before);
    if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(input);
        view.name->paste();
    } else {
        if (how == QLatin1String("type at start"))
            view.name->home(false);
        typeCharacters(view.name, input);
    }
    QCOMPARE(view.name->text(), name);
    QVERIFY(view.print->isEnabled());

    // The report carries exactly what the field holds.
    closeAndCheckTheReportedName(view, name);
}

// Whatever the rule refuses or cuts, Ctrl+Z still takes back the last edit and Ctrl+Shift+Z puts it back, as
// in any text field.
void ResultWindowsTest::nameFieldEditsCanBeUndone_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");    // "type", "input method", or a way of pasting
    QTest::addColumn<QString>("held");   // set by code: where the undo history starts
    QTest::addColumn<int>("cursor");     // where the edit goes, in UTF-16 units
    QTest::addColumn<int>("selected");   // how many units before the cursor are selected
    QTest::addColumn<QString>("input");  // typed or pasted
    QTest::addColumn<QString>("name");   // then in the field
    QTest::addColumn<int>("nameCursor");
    const QString clef = QString::fromUcs4(U"\U0001D11E");  // one character, two UTF-16 units
    const QString thumbsUp = QString::fromUcs4(U"\U0001F44D\U0001F3FD");  // two code points, one character
    for (const QString& which : windows()) {
        const QByteArray w = which.toLatin1();
        const auto row = [&w](const char* how, const char* name) {
            return &QTest::addRow("%s %s, %s", w.data(), how, name);
        };
        // Typed on the keyboard, or through an input method that commits each character.
        for (const char* how : {"type", "input method"}) {
            *row(how, "52nd typed, 53rd refused")
                << which << how << kName52.chopped(1) << 51 << 0 << "vZ" << kName52 << 52;
            *row(how, "52nd outside the BMP typed, 53rd refused")
                << which << how << clef.repeated(51) << 102 << 0 << clef.repeated(2) << clef.repeated(52)
                << 104;
        }
        // A keyboard sends no control character, an input method may.
        *row("input method", "control characters")
            << which << "input method"
            << "Ann" << 3 << 0 << QStringLiteral("\tLee\0\u0085\x7f\u009fS") << "Ann Lee S" << 9;
        for (const char* how : kPasteWays) {
            *row(how, "cut to fit") << which << how << "Ann " << 4 << 0 << kName52
                                    << "Ann " + kName52.left(48) << 52;
            *row(how, "line breaks") << which << how << "Ann" << 3 << 0 << "\r\nLee\nSmith\r\n"
                                     << "Ann Lee Smith " << 14;
            *row(how, "into the middle") << which << how << "Ann Lee" << 4 << 0 << "B. "
                                         << "Ann B. Lee" << 7;
            // A tab and a next line are spaces; every other control character (C0, DEL, C1) stays out.
            *row(how, "control characters")
                << which << how << "Ann" << 3 << 0
                << QStringLiteral("\tLee\0 Smith\u0085\x0b\x0c\x7f\u009f\x1b-Jones\a")
                << "Ann Lee Smith -Jones" << 20;
            *row(how, "control characters alone")
                << which << how << "Ann" << 3 << 0 << QStringLiteral("\0\x0b\x7f") << "Ann" << 3;
            *row(how, "into a full field") << which << how << kName52 << 20 << 0 << "XYZ" << kName52 << 20;
            // Cut between two characters as the reader sees them: a letter keeps its accent, a thumb its skin
            // tone, or they stay out together.
            *row(how, "cut before a letter with its accent")
                << which << how << kName52.left(49) << 49 << 0 << "Zoe\u0301 X" << kName52.left(49) + "Zo"
                << 51;
            *row(how, "cut before a thumb with its skin tone")
                << which << how << kName52.left(50) << 50 << 0 << "a" + thumbsUp << kName52.left(50) + "a"
                << 51;
            *row(how, "into the middle, cut to fit")
                << which << how << clef.repeated(50) << 20 << 0 << u'x' + clef + u'y'
                << clef.repeated(10) + u'x' + clef + clef.repeated(40) << 23;
            // The middle button and a drop put their text beside the selection, not over it.
            if (how == QLatin1String("shortcut") || how == QLatin1String("menu"))
                *row(how, "over a selection, cut to fit")
                    << which << how << kName52 << 52 << 4 << "Smithson" << kName52.chopped(4) + "Smit" << 52;
        }
    }
}

void ResultWindowsTest::nameFieldEditsCanBeUndone() {
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(QString, held);
    QFETCH(int, cursor);
    QFETCH(int, selected);
    QFETCH(QString, input);
    QFETCH(QString, name);
    QFETCH(int, nameCursor);
    if (!canPasteThisWay(how)) QSKIP("This system has no selection to paste with the middle button.");
    const ResultsView view = openResults(which);
    view.name->setText(held);
    view.name->setCursorPosition(cursor);
    if (selected > 0) view.name->setSelection(cursor - selected, selected);

    if (how == QLatin1String("type"))
        typeCharacters(view.name, input);
    else if (how == QLatin1String("input method"))
        commitCharacters(view.name, input);
    else
        pasteInto(view.name, how, input);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(view.name->text(), name);
    QCOMPARE(view.name->cursorPosition(), nameCursor);

    QTest::keySequence(view.name, QKeySequence::Undo);
    QCOMPARE(view.name->text(), held);
    QTest::keySequence(view.name, QKeySequence::Redo);
    QCOMPARE(view.name->text(), name);
    QVERIFY2(brokenRule(view.name).isEmpty(), qPrintable(brokenRule(view.name)));
}

// A paste or a drop is a step of the undo history of its own, between the typing before and after it, as in
// any text field.
void ResultWindowsTest::pasteIsAnUndoStepOfItsOwn_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("erased");  // then selected whole and erased
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QStringList>("undone");  // the field after each Ctrl+Z
    for (const QString& which : windows()) {
        for (const char* how : kPasteWays) {
            QTest::addRow("%s %s, between typing", qPrintable(which), how)
                << which << how << "Ann " << false << "Lee"
                << "s" << QStringList{"Ann Lee", "Ann ", ""};
            QTest::addRow("%s %s, into an emptied field", qPrintable(which), how)
                << which << how << "Bob" << true << "Ann"
                << "" << QStringList{"", "Bob"};
        }
    }
}

void ResultWindowsTest::pasteIsAnUndoStepOfItsOwn() {
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(bool, erased);
    QFETCH(QString, pasted);
    QFETCH(QString, typedAfter);
    QFETCH(QStringList, undone);
    if (!canPasteThisWay(how)) QSKIP("This system has no selection to paste with the middle button.");
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, typed);
    if (erased) {
        QTest::keySequence(view.name, QKeySequence::SelectAll);
        QTest::keyClick(view.name, Qt::Key_Backspace);
    }
    pasteInto(view.name, how, pasted);
    if (QTest::currentTestFailed()) return;
    QTest::keyClicks(view.name, typedAfter);
    QCOMPARE(view.name->text(), (erased ? QString() : typed) + pasted + typedAfter);
    for (const QString& text : undone) {
        QTest::keySequence(view.name, QKeySequence::Undo);
        QCOMPARE(view.name->text(), text);
    }
}

// Redo puts back what was undone and the cursor where the next edit began, in the text and never between
// the two halves of a character: the name that is printed and reported is what the student sees.
void ResultWindowsTest::redoKeepsTheName_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("steps");  // as editName takes them
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cursor");
    const QString notes = QString::fromUcs4(U"\U0001F3B5\U0001F3B5");  // two characters, four UTF-16 units
    for (const QString& which : windows()) {
        const QByteArray w = which.toLatin1();
        const auto row = [&w](const char* name) { return &QTest::addRow("%s %s", w.data(), name); };
        *row("paste after typing, both undone, one redone")
            << which << QStringList{"type abc", "paste xyz", "undo", "undo", "redo"} << "abc" << 3;
        *row("paste after typing, both undone, both redone")
            << which << QStringList{"type abc", "paste xyz", "undo", "undo", "redo", "redo"} << "abcxyz" << 6;
        *row("typing after a cursor move, both undone, one redone")
            << which << QStringList{"type abc", "home", "end", "type d", "undo", "undo", "redo"} << "abc"
            << 3;
        *row("paste at the start of two notes, both undone, one redone, then typing")
            << which << QStringList{"paste " + notes, "home", "paste x", "undo", "undo", "redo", "type y"}
            << "y" + notes << 1;
        // The history keeps a removed selection that had the cursor at its start as a selection from -1 to 1.
        for (const char* redo : {"redo", "redo by menu"}) {
            *row(qPrintable(
                QStringLiteral("paste over a selection made leftwards, undone, %1, then typing").arg(redo)))
                << which << QStringList{"type Z", "shift+left", "paste abc", "undo", redo, "type d"} << "abcd"
                << 4;
        }
        // A refused character is no step: the next undo takes back the paste before it.
        *row("a character refused in a full field, then undo")
            << which << QStringList{"paste " + kName52, "home", "type Z", "undo"} << "" << 0;
        // Redo of a removal that emptied the field, then typing: every letter goes in.
        const std::pair<const char*, QString> typedAfter[] = {{"typing", QStringLiteral("Ann Lee")},
                                                              {"a clef", QString::fromUcs4(U"\U0001D11Ek")}};
        for (const char* removal : {"delete", "backspace", "cut"})
            for (const char* redo : {"redo", "redo by menu"})
                for (const auto& [what, typed] : typedAfter)
                    *row(qPrintable(QStringLiteral("a letter selected leftwards, %1, undone, %2, then %3")
                                        .arg(removal, redo, what)))
                        << which
                        << QStringList{"type a", "shift+left", removal, "undo", redo, "type " + typed}
                        << typed << int(typed.size());
        *row("a note erased, undone, redone, then typing")
            << which << QStringList{"paste " + notes, "backspace", "undo", "redo", "type y"}
            << notes.first(2) + "y" << 3;
    }
}

void ResultWindowsTest::redoKeepsTheName() {
    QFETCH(QString, which);
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(int, cursor);
    mGlobals::bScoreCollectorActive = true;
    const ResultsView view = openResults(which);
    for (const QString& step : steps) {
        editName(view.name, step);
        QVERIFY2(brokenRule(view.name).isEmpty(),
                 qPrintable(QStringLiteral("after %1: %2").arg(readable(step), brokenRule(view.name))));
    }
    QCOMPARE(view.name->text(), name);
    QCOMPARE(view.name->cursorPosition(), cursor);

    closeAndCheckTheReportedName(view, name);
}

namespace {

// The field as the student sees it.
struct FieldState {
    QString text;
    int cursor = 0;
    int selectionStart = -1;  // -1: nothing selected
    QString selected;
    friend bool operator==(const FieldState&, const FieldState&) = default;
};

FieldState stateOf(const QLineEdit* field) {
    return {field->text(), field->cursorPosition(), field->selectionStart(), field->selectedText()};
}

qsizetype characters(const QString& text) {
    return text.toUcs4().size();
}

// What any text becomes in the name: tabs and line breaks (CR LF together) are spaces, and no other control
// character stays.
QString asName(const QString& text) {
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029)
            name += u' ';
        else if (c >= 0x20 && (c < 0x7f || c > 0x9f))
            name += QChar(c);
    }
    return name;
}

// What an undo or a redo right after the acts so far must give back, as far as the acts tell. Typing that
// runs on is one step of the history, as a run of Backspace or of Delete is; any other edit is a step of its
// own.
struct ExpectedHistory {
    QString run;  // "type", "backspace" or "delete": the kind of key edit that the next one of its kind joins
    QString runStart;
    bool runKnown = false;  // no act left the run's place unknown
    std::optional<QString> undoGives;
    std::optional<QString> redoGives;
};

// What is wrong with `after`, if anything, as the outcome of putting `offered` into `base` at `where` with
// room for `room` characters: as much of its beginning as fits went in there, with the cursor after it.
QString puttingInWent(const QString& base, int where, const QString& offered, qsizetype room,
                      const FieldState& after) {
    const qsizetype added = after.text.size() - base.size();
    if (added < 0 || !after.text.startsWith(base.left(where)) || !after.text.endsWith(base.mid(where)))
        return QStringLiteral("gave \"%1\": not \"%2\" with text put in at %3")
            .arg(readable(after.text), readable(base))
            .arg(where);
    const QString put = after.text.mid(where, added);
    // (An empty text is the beginning of any, the null one too.)
    if (offered.left(put.size()) != put || characters(put) > room)
        return QStringLiteral("put in \"%1\" of \"%2\" with room for %3")
            .arg(readable(put), readable(offered))
            .arg(room);
    // As much as fits: the next character as read would not have.
    if (put != offered) {
        QTextBoundaryFinder next(QTextBoundaryFinder::Grapheme, offered);
        next.setPosition(int(put.size()));
        if (characters(offered.first(next.toNextBoundary())) <= room)
            return QStringLiteral("put in only \"%1\" of \"%2\" with room for %3")
                .arg(readable(put), readable(offered))
                .arg(room);
    }
    if (after.cursor != where + put.size())
        return QStringLiteral("left the cursor at %1, not %2").arg(after.cursor).arg(where + put.size());
    return {};
}

// What is wrong with what an act did, if anything: each act does what it says to the field it found, and
// nothing else. `clipboard` is what the clipboard holds after the act.
QString wrongOutcome(const QString& act, const FieldState& before, const FieldState& after,
                     const ExpectedHistory& history, const QString& clipboard) {
    const auto [kind, given] = actOf(act);
    const bool selection = before.selectionStart >= 0;
    // The text without the selection, and where the cursor then stands.
    const QString unselected =
        selection ? QString(before.text).remove(before.selectionStart, before.selected.size()) : before.text;
    const int at = selection ? before.selectionStart : before.cursor;
    const auto expect = [&](const QString& text, int cursor) -> QString {
        if (after.text != text)
            return QStringLiteral("gave \"%1\", not \"%2\"").arg(readable(after.text), readable(text));
        if (after.cursor != cursor)
            return QStringLiteral("left the cursor at %1, not %2").arg(after.cursor).arg(cursor);
        return {};
    };
    const auto unchanged = [&]() -> QString {
        if (after.text != before.text)
            return QStringLiteral("changed the text to \"%1\"").arg(readable(after.text));
        return {};
    };

    if (kind == QLatin1String("type") || kind == QLatin1String("commit")) {
        // An input method's commit replaces the selection even when nothing of it stays.
        const QString typed = asName(given);
        if (typed.isEmpty()) return kind == QLatin1String("commit") ? expect(unselected, at) : unchanged();
        if (characters(unselected) + 1 > NameField::kMaxLength) return unchanged();
        return expect(unselected.left(at) + typed + unselected.mid(at), at + int(typed.size()));
    }
    if (kind == QLatin1String("paste") || kind == QLatin1String("drop")) {
        // A paste replaces the selection at the cursor. A drop goes in at the pointer beside the selection;
        // the pointer stands over the cursor, which can be where several places meet (a lone accent has no
        // width), so any of them will do.
        const bool paste = kind == QLatin1String("paste");
        const QString base = paste ? unselected : before.text;
        const QString offered = asName(given);
        const qsizetype room = NameField::kMaxLength - characters(base);
        QString wrong;
        for (int where = paste ? at : 0; where <= (paste ? at : base.size()); ++where) {
            wrong = puttingInWent(base, where, offered, room, after);
            if (wrong.isEmpty()) return {};
        }
        return wrong;
    }
    if (kind == QLatin1String("backspace") || kind == QLatin1String("delete") ||
        kind == QLatin1String("cut")) {
        if (selection) {
            if (kind == QLatin1String("cut") && clipboard != before.selected)
                return QStringLiteral("cut \"%1\" to the clipboard").arg(readable(clipboard));
            return expect(unselected, at);
        }
        const QString& text = before.text;
        const int c = before.cursor;
        if (kind == QLatin1String("backspace") && c > 0) {
            const int pair = c > 1 && text[c - 1].isLowSurrogate() && text[c - 2].isHighSurrogate() ? 2 : 1;
            return expect(text.left(c - pair) + text.mid(c), c - pair);
        }
        if (kind == QLatin1String("delete") && c < text.size()) {
            QTextBoundaryFinder next(QTextBoundaryFinder::Grapheme, text);
            next.setPosition(c);
            return expect(text.left(c) + text.mid(next.toNextBoundary()), c);
        }
        return unchanged();
    }
    if (kind == QLatin1String("undo") || kind == QLatin1String("redo")) {
        const std::optional<QString>& gives =
            kind == QLatin1String("undo") ? history.undoGives : history.redoGives;
        return gives ? expect(*gives, after.cursor) : QString();  // the text as far as the acts tell
    }
    return unchanged();  // a move or a selection
}

// The history after an act, as far as the acts tell.
void followHistory(ExpectedHistory& history, const QString& act, const FieldState& before,
                   const FieldState& after) {
    const QString kind = actOf(act).kind;
    const QString keyEdit = kind == QLatin1String("commit") ? QStringLiteral("type") : kind;
    const bool runs = keyEdit == QLatin1String("type") || keyEdit == QLatin1String("backspace") ||
                      keyEdit == QLatin1String("delete");
    const bool edit = runs || kind == QLatin1String("paste") || kind == QLatin1String("drop") ||
                      kind == QLatin1String("cut");
    const bool changed = after.text != before.text;
    if (after == before)
        history.runKnown = false;  // an act that did nothing may or may not have ended the run
    else if (!runs)
        history.run.clear();
    else if (history.run != keyEdit)
        history = {keyEdit, before.text, true, {}, {}};
    history.undoGives.reset();
    history.redoGives.reset();
    if (edit && changed) {
        if (!runs)
            history.undoGives = before.text;
        else if (history.runKnown)
            history.undoGives = history.runStart;
        history.redoGives = after.text;  // nothing is left to redo
    } else if (kind == QLatin1String("undo") && changed) {
        history.redoGives = before.text;
    } else if (kind == QLatin1String("redo") && changed) {
        history.undoGives = before.text;
    }
}

}  // namespace

// Any run of edits, undos and redos, with pastes of accents, emoji, line breaks and control characters,
// leaves one line of at most 52 whole characters with the cursor between two of them, and every act does what
// it says: a typed character goes in at the cursor, a paste puts in as much of its beginning as fits, undo
// right after an edit takes it back and redo right after an undo puts it back. Many runs pass through an
// empty field. Each sequence has a seed of its own (the first one from TONARIC_TEST_SEED when set); the
// failing ones are counted and the first is printed with its steps.
void ResultWindowsTest::anyRunOfEditsDoesWhatEachEditSays() {
    constexpr int kSequences = 3000;
    constexpr int kSteps = 16;
    const unsigned firstSeed = qEnvironmentVariableIsSet("TONARIC_TEST_SEED")
                                   ? unsigned(qEnvironmentVariableIntValue("TONARIC_TEST_SEED"))
                                   : 20261214u;
    const QString note = QString::fromUcs4(U"\U0001F3B5");
    // A thumb with a skin tone: two code points, one character as read.
    const QString thumbsUp = QString::fromUcs4(U"\U0001F44D\U0001F3FD");
    const QStringList typed{"a", "Z", "\u00e9", "\u0301", note};
    const QStringList committed{"b", note, "\t", QString(QChar(0)), "\u0085", "\x1b", "\u009b"};
    const QStringList pieces{"a",      "Bc",   "\u00e9", "e\u0301", "\u0301", note, thumbsUp,
                             " ",      "\r\n", "\n",     "\r",      "\u2029", "\t", QString(QChar(0)),
                             "\u0085", "\x0b", "\x0c",   "\x7f",    "\u009f"};
    // Undo comes as often as both redos together, so that there is often something to redo; the removals and
    // the selections that reach the start come often, so that many runs empty the field.
    const QStringList keys{"undo",       "undo by menu", "redo",      "redo by menu", "home", "end",
                           "shift+left", "shift+home",   "backspace", "delete",       "cut",  "select all"};
    const ResultsView view = openResults(QStringLiteral("wResults2"));
    int failed = 0;
    int emptied = 0;  // sequences in which an act emptied the field
    QString first;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        const unsigned seed = firstSeed + unsigned(sequence);
        std::mt19937 random(seed);
        const auto pick = [&random](const QStringList& from) {
            return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)];
        };
        view.name->setText(QString());  // and no history
        ExpectedHistory history;
        QStringList steps;
        bool wasEmptied = false;
        for (int s = 0; s < kSteps; ++s) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            if (kind <= 2) {
                steps << "type " + pick(typed);
            } else if (kind == 3) {
                steps << "commit " + pick(committed);
            } else if (kind <= 5) {
                QString pasted;  // up to some 60 characters, so that many do not fit; often a few
                const int most = std::uniform_int_distribution<int>(0, 1)(random) ? 4 : 36;
                for (int n = std::uniform_int_distribution<int>(1, most)(random); n > 0; --n)
                    pasted += pick(pieces);
                steps << (kind == 4 ? "paste " : "drop ") + pasted;
            } else {
                steps << pick(keys);
            }
            const FieldState before = stateOf(view.name);
            editName(view.name, steps.last());
            const FieldState after = stateOf(view.name);
            // The menu's Undo and Redo do what the keys do.
            const QString act =
                steps.last().endsWith(QLatin1String(" by menu")) ? steps.last().chopped(8) : steps.last();
            QString wrong = brokenRule(view.name);
            if (wrong.isEmpty())
                wrong = wrongOutcome(act, before, after, history, QApplication::clipboard()->text());
            followHistory(history, act, before, after);
            wasEmptied = wasEmptied || (after.text.isEmpty() && !before.text.isEmpty());
            if (QTest::currentTestFailed()) return;
            if (!wrong.isEmpty()) {
                if (failed++ == 0) {
                    QStringList shown;
                    for (const QString& step : steps) shown << readable(step);
                    first = QStringLiteral("seed %1, steps:\n  %2\nthe last %3")
                                .arg(seed)
                                .arg(shown.join(QStringLiteral("\n  ")), wrong);
                }
                break;
            }
        }
        emptied += wasEmptied;
    }
    QVERIFY2(
        failed == 0,
        qPrintable(
            QStringLiteral("%1 of %2 sequences fail; the first: %3").arg(failed).arg(kSequences).arg(first)));
    // The runs do what they are for: many of them empty the field on the way.
    QVERIFY2(emptied >= kSequences / 4, qPrintable(QStringLiteral("%1 emptied the field").arg(emptied)));
}

void ResultWindowsTest::nameSetByCodeFollowsTheRule_data() {
    addWindowRows();
}

void ResultWindowsTest::nameSetByCodeFollowsTheRule() {
    QFETCH(QString, which);
    const ResultsView view = openResults(which);
    view.name->setText(kName52);
    view.name->setText(kName52 + QStringLiteral("XYZ"));
    QCOMPARE(view.name->text(), kName52);
    view.name->setText(QStringLiteral("Ann\r\nLee"));
    QCOMPARE(view.name->text(), QStringLiteral("Ann Lee"));
    view.name->setText(QStringLiteral("Zed\tQuinn\0 end\u0085x\x1b"));
    QCOMPARE(view.name->text(), QStringLiteral("Zed Quinn end x"));
}

void ResultWindowsTest::againShowsSetUpBeforeClosing_data() {
    addWindowSwitchRows("reporting");
}

void ResultWindowsTest::againShowsSetUpBeforeClosing() {
    QFETCH(QString, which);
    QFETCH(bool, reporting);
    mGlobals::bScoreCollectorActive = reporting;
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    bool setUpShownAtSend = false;
    int scoreAtSend = -1;
    sender_->onSend = [&] {
        wDrillParam* setUp = wDrillParam::openInstance();
        setUpShownAtSend = setUp && setUp->isVisible();
        scoreAtSend = mGlobals::iScore;
    };
    // The set-up window's own opening may bleep too; the click is the one before it opens.
    SetUpWatchingSounds sounds(round_->sounds);

    QTest::mouseClick(view.again, Qt::LeftButton);

    QVERIFY(!view.isOpen());
    QVERIFY(wDrillParam::openInstance() && wDrillParam::openInstance()->isVisible());
    QCOMPARE(sounds.beforeSetUp, QStringList{QStringLiteral("ElectronicBleep.wav")});
    QCOMPARE(sender_->reports.size(), reporting ? 1 : 0);
    if (!reporting) return;
    // The set-up window had already reset the round when the report was made, yet the report is this round's.
    QVERIFY(setUpShownAtSend);
    QCOMPARE(scoreAtSend, 0);
    const QString line = mGlobals::mEncodeWordReverse(sender_->reports.first().line);
    QVERIFY2(line.contains(QStringLiteral(", You scored 7 out of 10 questions., ")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral(", Your time was 1:05.,")), qPrintable(line));
    QVERIFY2(line.endsWith(u',' + kDateLine), qPrintable(line));
}

void ResultWindowsTest::quitClosesAndReportsFirst_data() {
    addWindowSwitchRows("soundOn");
}

void ResultWindowsTest::quitClosesAndReportsFirst() {
    QFETCH(QString, which);
    QFETCH(bool, soundOn);
    mGlobals::bSoundOn = soundOn;
    mGlobals::bScoreCollectorActive = true;
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    QTest::mouseClick(view.quit, Qt::LeftButton);
    QVERIFY(!view.isOpen());
    QCOMPARE(round_->sounds.plays(QStringLiteral("ElectronicBleep.wav")), soundOn ? 1 : 0);
    QCOMPARE(sender_->reports.size(), 1);
    QCOMPARE(sender_->reports.first().group, kGroup);
}

void ResultWindowsTest::quitWaitIsBoundedByTheClick_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QByteArray>("click");  // empty: no click sound file
    QTest::addColumn<qint64>("shortest");
    QTest::addColumn<qint64>("longest");
    const qint64 ceiling = platform::Sound::kLongestWaitMs;
    QTest::newRow("click of 300 ms") << true << makeWav(300) << 250ll << 3000ll;
    QTest::newRow("click of 10 s: the ceiling ends the wait")
        << true << makeWav(10000) << ceiling - 50 << ceiling + 1000;
    // 4800 bytes of samples at 2 bytes a second would be 40 minutes; 1 Hz is no format we play.
    WavBuilder slow = WavBuilder::ofLength(300);
    slow.sampleRate = 1;
    QTest::newRow("click with a sample rate of 1 Hz") << true << slow.bytes() << 0ll << 250ll;
    QTest::newRow("no click file") << true << QByteArray() << 0ll << 250ll;
    QTest::newRow("sound off") << false << makeWav(300) << 0ll << 250ll;
}

void ResultWindowsTest::quitWaitIsBoundedByTheClick() {
    QFETCH(bool, soundOn);
    QFETCH(QByteArray, click);
    QFETCH(qint64, shortest);
    QFETCH(qint64, longest);
    mGlobals::bSoundOn = soundOn;
    if (click.isEmpty())
        round_->folder.removeResource(QStringLiteral("ElectronicBleep.wav"));
    else
        round_->folder.writeResource(QStringLiteral("ElectronicBleep.wav"), click);
    const ResultsView view = openResults(QStringLiteral("wResults2"));
    QElapsedTimer clock;
    clock.start();
    view.pressQuit();
    const qint64 elapsed = clock.elapsed();
    QVERIFY(!view.isOpen());
    QVERIFY2(elapsed >= shortest && elapsed < longest, qPrintable(QString::number(elapsed)));
}

void ResultWindowsTest::borderAnimation_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("offset");
    const std::pair<int, int> steps[] = {{0, 0},   {1, 1},   {19, 19}, {20, 18},  {40, -2},
                                         {41, -1}, {60, 18}, {82, -2}, {410, -10}};
    for (const QString& which : windows())
        for (const auto& [ticks, offset] : steps)
            QTest::addRow("%s %d ticks", qPrintable(which), ticks) << which << ticks << offset;
}

void ResultWindowsTest::borderAnimation() {
    QFETCH(QString, which);
    QFETCH(int, ticks);
    QFETCH(int, offset);
    const ResultsView view = openResults(which);
    QList<QPoint> design;
    for (QWidget* strip : view.strips) design.append(strip->pos());
    const QPoint scorePlace = view.scoreLine->pos();
    for (int i = 0; i < ticks; ++i) view.tick();
    for (int i = 0; i < view.strips.size(); ++i)
        QCOMPARE(view.strips[i]->pos(), design[i] + QPoint(0, offset));
    QCOMPARE(view.scoreLine->pos(), scorePlace);
    if (auto* w = wResults2::openInstance()) QCOMPARE(w->DisclosureTriangle1()->pos(), QPoint(20, 20));
}

void ResultWindowsTest::borderAnimationStandsStillWhileOff_data() {
    addWindowRows();
}

void ResultWindowsTest::borderAnimationStandsStillWhileOff() {
    QFETCH(QString, which);
    mGlobals::bBorderAnimation = false;
    const ResultsView view = openResults(which);
    QWidget* strip = view.strips.first();
    const QPoint design = strip->pos();
    for (int i = 0; i < 30; ++i) view.tick();
    QCOMPARE(strip->pos(), design);
    // Turned on later, the cycle starts where it stood: 19 ticks down, then up.
    mGlobals::bBorderAnimation = true;
    for (int i = 0; i < 19; ++i) view.tick();
    QCOMPARE(strip->pos(), design + QPoint(0, 19));
    view.tick();
    QCOMPARE(strip->pos(), design + QPoint(0, 18));
    // Off again mid-cycle: it stands, and goes on upwards when it is back on.
    mGlobals::bBorderAnimation = false;
    view.tick();
    QCOMPARE(strip->pos(), design + QPoint(0, 18));
    mGlobals::bBorderAnimation = true;
    view.tick();
    QCOMPARE(strip->pos(), design + QPoint(0, 17));
    QCOMPARE(view.window->findChild<QTimer*>()->interval(), 100);
    QVERIFY(view.window->findChild<QTimer*>()->isActive());
}

void ResultWindowsTest::missedCardArea_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one miss") << QStringLiteral("Key of D Major") + CR
                              << "Items Answered Incorrectly: \nKey of D Major\n";
    QTest::newRow("three misses")
        << QStringLiteral("Symbols - Treble Clef") + CR + "Bass Clef - C Below Staff" + CR +
               "Key of D Major" + CR
        << "Items Answered Incorrectly: \nSymbols - Treble Clef\nBass Clef - C Below Staff\n"
           "Key of D Major\n";
    QTest::newRow("title with non-ASCII and <markup>")
        << QStringLiteral("Solfege - Sol <b>\u00E9</b>") + CR
        << QStringLiteral("Items Answered Incorrectly: \nSolfege - Sol <b>\u00E9</b>\n");
}

void ResultWindowsTest::missedCardArea() {
    QFETCH(QString, listing);
    QFETCH(QString, shown);
    mGlobals::sIncorrectListing = listing;
    openResults(QStringLiteral("wResults2"));
    QPlainTextEdit* area = wResults2::openInstance()->EditField2();
    QCOMPARE(area->toPlainText(), shown);
    QCOMPARE(area->document()->blockCount(), int(shown.count(u'\n')) + 1);
}

void ResultWindowsTest::missedCardAreaIsReadOnlyAndScrolls() {
    QString listing;
    for (int card = 1; card <= 50; ++card) listing += QStringLiteral("Card %1").arg(card) + CR;
    mGlobals::sIncorrectListing = listing;
    openResults(QStringLiteral("wResults2"));
    wResults2* w = wResults2::openInstance();
    QPlainTextEdit* area = w->EditField2();
    const QString before = area->toPlainText();

    QTest::keyClicks(area, QStringLiteral("xyz"));
    QTest::keyClick(area, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    area->paste();
    QCOMPARE(area->toPlainText(), before);

    area->selectAll();
    QVERIFY(area->textCursor().hasSelection());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->geometry(), QRect(45, 118, 399, 116));
    QCOMPARE(w->content()->size(), QSize(484, 382));
}

void ResultWindowsTest::disclosureTriangleTurnsOnlyItself() {
    openResults(QStringLiteral("wResults2"));
    wResults2* w = wResults2::openInstance();
    QAbstractButton* triangle = w->DisclosureTriangle1();
    QVERIFY(!triangle->isChecked());
    const QImage closed = triangle->grab().toImage();
    QCOMPARE(triangle->focusPolicy(), Qt::NoFocus);
    QList<std::pair<QRect, bool>> others;
    const QList<QWidget*> children = w->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) others.append({child->geometry(), child->isVisible()});

    QTest::mouseClick(triangle, Qt::LeftButton);
    QVERIFY(triangle->isChecked());
    QVERIFY(triangle->grab().toImage() != closed);
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(std::pair(children[i]->geometry(), children[i]->isVisible()), others[i]);
    QTest::mouseClick(triangle, Qt::LeftButton);
    QVERIFY(!triangle->isChecked());
    QCOMPARE(triangle->grab().toImage(), closed);
}

// ---- The printed page -------------------------------------------------------------------------------------

namespace {

// One line expected on the page: its text and where its baseline stands, in points from the top-left corner
// of the printable area.
struct PageLine {
    QString text;
    double baseline;
};

const QRgb kTitleColour = qRgb(255, 0, 0);
const QRgb kStarColour = qRgb(0, 0, 255);

QByteArray solidBmp(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A picture found on a rendered page stands where expected: its corner on the pixel, its size within the one
// pixel that the edges may bleed into.
bool nearlyAt(const QRect& found, const QRect& expected) {
    return found.topLeft() == expected.topLeft() && qAbs(found.width() - expected.width()) <= 1 &&
           qAbs(found.height() - expected.height()) <= 1;
}

QString describe(const QRect& box) {
    return QStringLiteral("found at %1,%2 size %3x%4")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

double lineSpacing(int points) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(points);
    return QFontMetricsF(font, &printer).lineSpacing();
}

// Empty when the line stands on the page at x = 50 with its baseline where expected; otherwise what is wrong.
QString findLine(const QList<PdfLine>& lines, QPointF origin, const PageLine& expected) {
    for (const PdfLine& line : lines) {
        if (line.text != expected.text.simplified()) continue;
        const double baseline = origin.y() + expected.baseline;
        if (qAbs(line.left - (origin.x() + 50)) > 1.0)
            return QStringLiteral("'%1' starts at x %2").arg(line.text).arg(line.left - origin.x());
        // The baseline lies inside the text's box, in its lower half (below it only the descenders).
        if (!(baseline > (line.top + line.bottom) / 2 && baseline < line.bottom))
            return QStringLiteral("'%1' spans y %2 to %3, baseline expected at %4")
                .arg(line.text)
                .arg(line.top - origin.y())
                .arg(line.bottom - origin.y())
                .arg(expected.baseline);
        return {};
    }
    QStringList found;
    for (const PdfLine& line : lines) found.append(line.text);
    return QStringLiteral("'%1' not on the page; found: %2")
        .arg(expected.text, found.join(QStringLiteral(" | ")));
}

}  // namespace

void PrintTest::page_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<QString>("sets");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("practiceSetLine");
    QTest::addColumn<int>("images");  // the title, and the star on a perfect round's certificate
    QTest::addColumn<QString>("pasted");  // pasted into the name field; when empty the name is set by code

    const QString all =
        QStringLiteral("Practice Sets: Key Signature, Symbols, Treble Clef, Bass Clef, Solfege");
    QTest::newRow("certificate timed") << "EndGame" << true << "11111"
                                       << "Ann Lee" << 10 << all << 2 << QString();
    QTest::newRow("certificate untimed, one set")
        << "EndGame" << false << "00010"
        << "Ann Lee" << 10 << "Practice Set: Bass Clef" << 2 << QString();
    QTest::newRow("certificate, score below the round length")
        << "EndGame" << true << "00101"
        << "Ann Lee" << 9 << "Practice Sets: Treble Clef, Solfege" << 1 << QString();
    QTest::newRow("certificate, name of 52") << "EndGame" << true << "11000" << kName52 << 10
                                             << "Practice Sets: Key Signature, Symbols" << 2 << QString();
    QTest::newRow("sheet timed") << "wResults2" << true << "11111"
                                 << "Zoë Ångström" << 7 << all << 1 << QString();
    QTest::newRow("sheet untimed, one set") << "wResults2" << false << "00001"
                                            << "Ann Lee" << 7 << "Practice Set: Solfege" << 1 << QString();
    QTest::newRow("sheet, name erased") << "wResults2" << true << "01100"
                                        << "" << 0 << "Practice Sets: Symbols, Treble Clef" << 1 << QString();
    // A tab would end the printed line, and a NUL show as a box.
    QTest::newRow("sheet, name pasted with a tab and a NUL")
        << "wResults2" << true << "11111"
        << "Zed Quinn end" << 7 << all << 1 << QStringLiteral("Zed\tQuinn\0 end");
}

void PrintTest::page() {
    QFETCH(QString, which);
    QFETCH(bool, timed);
    QFETCH(QString, sets);
    QFETCH(QString, name);
    QFETCH(int, score);
    QFETCH(QString, practiceSetLine);
    QFETCH(int, images);
    QFETCH(QString, pasted);
    mGlobals::bIsTimerOn = timed;
    mGlobals::iScore = score;
    selectSets(sets);
    // Pictures of their own colours, to be found on the page.
    round_->folder.writeResource(QStringLiteral("pProgramTitle.bmp"), solidBmp(QSize(300, 60), kTitleColour));
    round_->folder.writeResource(QStringLiteral("pAwardStarPrint.pict"),
                                 solidBmp(QSize(120, 110), kStarColour));
    TestPrintDialog dialog;
    const ResultsView view = openResults(which);
    // A name erased after Print came on still prints.
    if (!pasted.isEmpty())
        pasteInto(view.name, QStringLiteral("shortcut"), pasted);
    else
        view.name->setText(name.isEmpty() ? QStringLiteral("x") : name);
    if (name.isEmpty()) view.name->clear();

    QTest::mouseClick(view.print, Qt::LeftButton);

    QCOMPARE(dialog.files.size(), 1);
    QCOMPARE(pdfPageCount(dialog.files.first()), 1);
    QCOMPARE(pdfImageCount(dialog.files.first()), images);
    // The pictures whole, at their own size, their top-left corners at (50, 100) and (50, 420).
    const QPoint origin = dialog.printableAreaOrigin.toPoint();
    const QRect title = pdfColourBox(dialog.files.first(), kTitleColour);
    QVERIFY2(nearlyAt(title, QRect(origin + QPoint(50, 100), QSize(300, 60))), qPrintable(describe(title)));
    const QRect star = pdfColourBox(dialog.files.first(), kStarColour);
    if (images == 2)
        QVERIFY2(nearlyAt(star, QRect(origin + QPoint(50, 420), QSize(120, 110))),
                 qPrintable(describe(star)));
    else
        QVERIFY2(star.isEmpty(), qPrintable(describe(star)));
    const QList<PdfLine> lines = readPdfLines(dialog.files.first());
    const QString scoreLine = QStringLiteral("You scored %1 out of 10 questions.").arg(score);
    const QString timeLine = QStringLiteral("Your time was 1:05.");
    const double big = lineSpacing(18);
    const double small = lineSpacing(12);
    QList<PageLine> expected;
    if (!name.isEmpty()) expected.append({name, (which == QLatin1String("EndGame") ? 200 : 225) + 4 * big});
    if (which == QLatin1String("EndGame")) {
        expected.append({practiceSetLine, 250});
        expected.append({kDateLine, 300});
        expected.append({scoreLine, 300 + 2 * small});
        if (timed) expected.append({timeLine, 350});
    } else {
        expected.append({practiceSetLine, 275});
        expected.append({kDateLine, 325});
        expected.append({scoreLine, 375});
        if (timed) expected.append({timeLine, 375 + small});
    }
    expected.append({QStringLiteral("www.example.org"), 715});
    for (const PageLine& line : expected) {
        const QString problem = findLine(lines, dialog.printableAreaOrigin, line);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // Nothing else: no missed cards, no time line on an untimed page.
    QCOMPARE(lines.size(), expected.size());
}

void PrintTest::printIsOffWhileTheDialogIsUp_data() {
    addWindowSwitchRows("soundOn");
}

void PrintTest::printIsOffWhileTheDialogIsUp() {
    QFETCH(QString, which);
    QFETCH(bool, soundOn);
    mGlobals::bSoundOn = soundOn;
    TestPrintDialog dialog;
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    bool printEnabledDuringDialog = true;
    int clicksBeforeDialog = -1;
    dialog.onRun = [&] {
        printEnabledDuringDialog = view.print->isEnabled();
        clicksBeforeDialog = round_->sounds.plays(QStringLiteral("ElectronicBleep.wav"));
    };
    view.pressPrint();
    QCOMPARE(dialog.runs, 1);
    QVERIFY(!printEnabledDuringDialog);
    QCOMPARE(clicksBeforeDialog, soundOn ? 2 : 0);
    QVERIFY(view.print->isEnabled());
}

void PrintTest::cancelPrintsNothing_data() {
    addWindowRows();
}

void PrintTest::cancelPrintsNothing() {
    QFETCH(QString, which);
    TestPrintDialog dialog(/*cancel=*/true);
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    view.pressPrint();
    QCOMPARE(dialog.runs, 1);
    QVERIFY(dialog.files.isEmpty());
    QVERIFY(view.print->isEnabled());
    QVERIFY(view.isOpen());
    QCOMPARE(view.name->text(), QStringLiteral("Ann"));
    // And Print works again afterwards.
    view.pressPrint();
    QCOMPARE(dialog.runs, 2);
}

void PrintTest::twoPrintsAreTwoOnePageJobs() {
    TestPrintDialog dialog;
    const ResultsView view = openResults(QStringLiteral("wResults2"));
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    view.pressPrint();
    view.pressPrint();
    QCOMPARE(dialog.files.size(), 2);
    QList<QStringList> texts;
    for (const QString& file : dialog.files) {
        QCOMPARE(pdfPageCount(file), 1);
        QStringList lines;
        for (const PdfLine& line : readPdfLines(file)) lines.append(line.text);
        texts.append(lines);
    }
    QVERIFY(!texts[0].isEmpty());
    QCOMPARE(texts[0], texts[1]);
}

// ---- The score report -------------------------------------------------------------------------------------

void ScoreReportTest::reportLine_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<QString>("sets");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pasted");  // pasted into the name field; when empty the name is set by code
    const QString score = QStringLiteral("You scored 7 out of 10 questions.");
    QTest::newRow("timed, two sets") << "wResults2"
                                     << "Ann Lee" << true << "00110"
                                     << "Ann Lee, Tonaric 5.1.1, " + score +
                                            ", Practice Sets: Treble Clef Bass Clef , Your time was 1:05.," +
                                            kDateLine
                                     << QString();
    QTest::newRow("untimed, Solfege alone")
        << "wResults2"
        << "Ann Lee" << false << "00001"
        << "Ann Lee, Tonaric 5.1.1, " + score + ", Practice Set: Solfege ," + kDateLine << QString();
    QTest::newRow("all five sets, perfect round")
        << "EndGame"
        << "Ann Lee" << true << "11111"
        << "Ann Lee, Tonaric 5.1.1, You scored 10 out of 10 questions., Practice Sets: Key Signature Symbols "
           "Treble Clef Bass Clef Solfege , Your time was 1:05.," +
               kDateLine
        << QString();
    QTest::newRow("empty name")
        << "EndGame"
        << "" << false << "10000"
        << ", Tonaric 5.1.1, You scored 10 out of 10 questions., Practice Set: Key Signature ," + kDateLine
        << QString();
    QTest::newRow("non-ASCII, commas and blanks kept")
        << "wResults2"
        << " Zoë Ångström, 3b " << false << "01000"
        << " Zoë Ångström, 3b , Tonaric 5.1.1, " + score + ", Practice Set: Symbols ," + kDateLine
        << QString();
    QTest::newRow("name of 52") << "wResults2" << kName52 << true << "10100"
                                << kName52 + ", Tonaric 5.1.1, " + score +
                                       ", Practice Sets: Key Signature Treble Clef , Your time was 1:05.," +
                                       kDateLine
                                << QString();
    // The report has no place for a control character: a tab is a space, a NUL nothing.
    QTest::newRow("name pasted with a tab and a NUL")
        << "wResults2"
        << "Zed Quinn end" << false << "01000"
        << "Zed Quinn end, Tonaric 5.1.1, " + score + ", Practice Set: Symbols ," + kDateLine
        << QStringLiteral("Zed\tQuinn\0 end");
}

void ScoreReportTest::reportLine() {
    QFETCH(QString, which);
    QFETCH(QString, name);
    QFETCH(bool, timed);
    QFETCH(QString, sets);
    QFETCH(QString, line);
    QFETCH(QString, pasted);
    mGlobals::bScoreCollectorActive = true;
    mGlobals::bIsTimerOn = timed;
    if (which == QLatin1String("EndGame")) mGlobals::iScore = 10;
    selectSets(sets);
    const ResultsView view = openResults(which);
    if (pasted.isEmpty())
        view.name->setText(name);
    else
        pasteInto(view.name, QStringLiteral("shortcut"), pasted);
    QCOMPARE(view.name->text(), name);
    view.window->closeWindow();

    QCOMPARE(sender_->reports.size(), 1);
    QCOMPARE(sender_->reports.first().group, kGroup);  // the group name itself is never substituted
    QCOMPARE(sender_->reports.first().line, mGlobals::mEncodeWordReverse(line));
    QCOMPARE(mGlobals::mEncodeWordReverse(sender_->reports.first().line), line);
}

void ScoreReportTest::timedStateComesFromTheOpening() {
    mGlobals::bScoreCollectorActive = true;
    const ResultsView view = openResults(QStringLiteral("wResults2"));
    view.name->setText(QStringLiteral("Ann"));
    // A closing window may be hidden already; the round was still timed.
    view.window->hide();
    QVERIFY(!view.timeLine->isVisible());
    view.window->closeWindow();
    QCOMPARE(sender_->reports.size(), 1);
    const QString line = mGlobals::mEncodeWordReverse(sender_->reports.first().line);
    QVERIFY2(line.contains(QStringLiteral(", Your time was 1:05.,")), qPrintable(line));
}

void ScoreReportTest::reportingOffSendsNothing_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    for (const QString& which : windows())
        for (const char* how : {"Again", "Quit"})
            QTest::addRow("%s %s", qPrintable(which), how) << which << QString::fromLatin1(how);
}

void ScoreReportTest::reportingOffSendsNothing() {
    QFETCH(QString, which);
    QFETCH(QString, how);
    const ResultsView view = openResults(which);
    QTest::keyClicks(view.name, QStringLiteral("Ann"));
    how == QLatin1String("Again") ? view.pressAgain() : view.pressQuit();
    QVERIFY(!view.isOpen());
    QVERIFY(sender_->reports.isEmpty());
}

// ---- The collector group socket ---------------------------------------------------------------------------

void GroupSocketTest::addressOfHash_data() {
    QTest::addColumn<int>("hash");
    QTest::addColumn<QString>("address");
    QTest::newRow("00 5B CD 15") << int(0x005BCD15) << "237.40.226.42";
    QTest::newRow("FF A4 32 EB") << int(0xFFA432EBu) << "225.214.29.214";
    QTest::newRow("0") << 0 << "224.0.0.0";
}

void GroupSocketTest::addressOfHash() {
    QFETCH(int, hash);
    QFETCH(QString, address);
    QCOMPARE(EasyUDPSocket::addressOfHash(hash), address);
}

void GroupSocketTest::groupAddress_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // Hashed names; the addresses were worked out by hand from the collector's rule.
    QTest::newRow("empty") << ""
                           << "224.0.0.0";
    QTest::newRow("one letter") << "a"
                                << "224.0.97.194";
    QTest::newRow("upper case letter") << "A"
                                       << "224.0.97.194";
    QTest::newRow("positive hash") << "Room 12 Collector"
                                   << "236.64.191.230";
    QTest::newRow("upper case") << "ROOM 12 COLLECTOR"
                                << "236.64.191.230";
    QTest::newRow("lower case") << "room 12 collector"
                                << "236.64.191.230";
    QTest::newRow("negative hash") << "Musikklasse Süd"
                                   << "227.201.81.154";
    QTest::newRow("negative hash, upper case") << "MUSIKKLASSE SÜD"
                                               << "227.201.81.154";
    QTest::newRow("wraps around") << "classroom-collector-for-the-whole-school-2026"
                                  << "235.254.7.22";
    QTest::newRow("lower-cased by Unicode") << "İstanbul"
                                            << "234.52.120.218";
    QTest::newRow("outside the BMP") << QStringLiteral("\U00010400bcde") << "236.252.102.84";
    // Not class D: hashed like any name.
    QTest::newRow("240 first") << "240.1.1.1"
                               << "234.134.177.110";
    QTest::newRow("223 first") << "223.1.1.1"
                               << "226.207.14.120";
    QTest::newRow("three parts") << "239.1.1"
                                 << "235.211.122.188";
    QTest::newRow("five parts") << "239.1.1.1.1"
                                << "227.251.72.72";
    QTest::newRow("part above 255") << "239.1.1.300"
                                    << "235.3.15.198";
    QTest::newRow("letter") << "239.1.1.a"
                            << "226.166.52.162";
    QTest::newRow("leading blank") << " 239.1.1.1"
                                   << "231.249.8.2";
    QTest::newRow("part of many digits") << "239.99999999999999999999.1.1"
                                         << "229.38.225.56";
    // Class D: used as written.
    QTest::newRow("239.255.10.1") << "239.255.10.1"
                                  << "239.255.10.1";
    QTest::newRow("224.0.0.1") << "224.0.0.1"
                               << "224.0.0.1";
    QTest::newRow("empty part") << "239..1.1"
                                << "239..1.1";
    QTest::newRow("empty last part") << "239.1.1."
                                     << "239.1.1.";
}

void GroupSocketTest::groupAddress() {
    QFETCH(QString, name);
    QFETCH(QString, address);
    myEasyUDPSocket socket;
    QCOMPARE(socket.HashGroupNameToIP(name), address);
    QCOMPARE(socket.mHashBins, 16777216);
}

void GroupSocketTest::classDAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("classD");
    QTest::newRow("239.255.10.1") << "239.255.10.1" << true;
    QTest::newRow("224.0.0.1") << "224.0.0.1" << true;
    QTest::newRow("239.255.255.255") << "239.255.255.255" << true;
    QTest::newRow("leading zeros") << "0224.001.1.1" << true;
    QTest::newRow("empty parts count as 0") << "239..1.1" << true;
    QTest::newRow("empty last part") << "239.1.1." << true;
    QTest::newRow("240.1.1.1") << "240.1.1.1" << false;
    QTest::newRow("223.1.1.1") << "223.1.1.1" << false;
    QTest::newRow("empty first part") << ".1.1.1" << false;
    QTest::newRow("239.1.1") << "239.1.1" << false;
    QTest::newRow("239.1.1.1.1") << "239.1.1.1.1" << false;
    QTest::newRow("239.1.1.300") << "239.1.1.300" << false;
    QTest::newRow("239.256.1.1") << "239.256.1.1" << false;
    QTest::newRow("many digits") << "239.1.1.99999999999999999999999999999999" << false;
    QTest::newRow("many digits first") << "99999999999999999999239.1.1.1" << false;
    QTest::newRow("letter") << "239.1.1.a" << false;
    QTest::newRow("blank") << "239.1.1.1 " << false;
    QTest::newRow("sign") << "239.1.1.+1" << false;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("239.1.1.\u0661") << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a name") << "Room 12 Collector" << false;
}

void GroupSocketTest::classDAddress() {
    QFETCH(QString, text);
    QFETCH(bool, classD);
    QCOMPARE(EasyUDPSocket::IsClassDAddress(text), classD);
}

void GroupSocketTest::packet_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("empty data") << 510 << "" << QByteArray::fromHex("00000008000001FE");
    QTest::newRow("100 bytes") << 510 << QString(100, u'x') << QByteArray::fromHex("0000006C000001FE");
    QTest::newRow("non-ASCII counts bytes") << 510 << "Zoë Å" << QByteArray::fromHex("0000000F000001FE");
    QTest::newRow("negative command") << -2 << "ab" << QByteArray::fromHex("0000000AFFFFFFFE");
}

void GroupSocketTest::packet() {
    QFETCH(int, command);
    QFETCH(QString, data);
    QFETCH(QByteArray, header);
    const QByteArray packet = EasyUDPSocket::CreatePacket(command, data);
    QCOMPARE(packet.left(8), header);
    QCOMPARE(packet.mid(8), data.toUtf8());
    QCOMPARE(packet.size(), 8 + data.toUtf8().size());
}

void GroupSocketTest::unboundSocketDoesNothing() {
    // Never bound, so nothing may be joined, sent or left, and nothing is reported.
    myEasyUDPSocket socket;
    QSignalSpy errors(&socket, &EasyUDPSocket::Error);
    QVERIFY(!socket.isBound());
    socket.Register(kGroup);
    socket.SendMessageToGroup(kGroup, 510, QStringLiteral("line"));
    socket.Unregister(kGroup);
    QCOMPARE(errors.count(), 0);
    QVERIFY(!socket.isBound());
}
