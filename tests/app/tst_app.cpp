/*
 * Qt Test cases for the program's start-up, key-file reading, shared menu, resource catalogue,
 * report substitution and platform helpers, grouped by fixture class. Fixtures with an init reset
 * the program state there. Data-driven cases pair a _data function that fills rows with a test
 * function that fetches them. ProgramFolder gives a test a folder that the program reads its key
 * file and resources from. Helpers in the anonymous namespace build probe windows, read the
 * kernel's count of bytes this process has read, and read or set file times to the nanosecond.
 * With them, tests can bound how much a call reads and can tell one version of a file from
 * another.
 */
#include "tst_app.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <optional>

#include "app/App.h"
#include "app/KeyFile.h"
#include "app/Menu.h"
#include "app/ReportCipher.h"
#include "app/Resources.h"
#include "app/mGlobals.h"
#include "platform/PictureDecoder.h"
#include "platform/SystemInfo.h"
#include "platform/Window.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// A window of the program for these tests: counts its close handling and menu updates.
class ProbeWindow : public platform::SingleWindow<ProbeWindow> {
public:
    // The third Layout value false leaves the window without a close box. An outside close request
    // is then ignored, and only closeWindow or quitting closes it.
    ProbeWindow() : SingleWindow(Layout{QStringLiteral("Probe"), QSize(200, 100), false}) {
        Menu::instance().attach(this);  // a main window: it carries the shared menu bar
    }
    // Counts instead of doing anything, so a test can tell whether quitting or closeWindow ran the
    // close handling.
    void Event_Close() override { ++closes; }
    // Turns the round-ending item on whenever the menu is updated with this window active; for any
    // other window it stays off.
    void Event_EnableMenuItems() override { Menu::instance().item(QStringLiteral("FileEndThisRound"))->setEnabled(true); }
    // Shared by every ProbeWindow and never reset, so tests compare against a count taken before
    // they act, not against zero.
    static inline int closes = 0;
};

// The third Layout value true gives it a close box, so close() succeeds. It stands for a window
// without a menu bar of its own in front.
class BoxedWindow : public platform::SingleWindow<BoxedWindow> {
public:
    BoxedWindow() : SingleWindow(Layout{QStringLiteral("Boxed"), QSize(100, 100), true}) {}
};

// Creates the application object, then binds its menu handlers. Tests call this before Event_Open
// or before triggering any menu item.
void startApp() {
    App::_NewAppInstance();
    App::_ApplicationAddMenuHandlers();
}

// The bytes this process has read from files so far, as the kernel counts them; nullopt where it does not.
std::optional<qint64> bytesReadSoFar() {
    // The per-process I/O counters of Linux. Where this file cannot be opened, the function gives
    // nullopt and the caller skips its test.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return std::nullopt;
}

// Gives nullopt when stat fails, e.g. for a missing path, so callers check the result with QVERIFY
// before using its fields.
std::optional<struct stat> fileStatus(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return info;
}

// Compares seconds and nanoseconds, so stat times can be checked exactly in the change-time loop
// and in the checks on the mended file.
bool operator==(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Sets a file's modification time to the nanosecond, as a copy that keeps times would.
bool setModificationTime(const QString& path, const struct timespec& time) {
    // The first entry is the access time, which UTIME_OMIT leaves untouched; the second sets the
    // modification time. Flags 0 follow a symbolic link, and a relative path is taken from the
    // working directory.
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

}  // namespace

// ---- Start-up ---------------------------------------------------------------------------------------------

void StartupTest::init() {
    // Starts each case from the state of a fresh launch, whatever an earlier case left behind.
    resetProgramState();
    // An empty function drops any fake system version, so the real one is read unless a test
    // installs its own.
    platform::setSystemVersionForTesting({});
}

// Repeated after each case, so a fake version set by osGate does not reach later cases.
void StartupTest::cleanup() { platform::setSystemVersionForTesting({}); }

void StartupTest::startupValuesAfterOpen() {
    ProgramFolder folder;
    startApp();
    // Values a previous run might have left behind must not survive a launch.
    mGlobals::bSoundOn = false;
    mGlobals::iFlipShuffle = 3;
    mGlobals::sIncorrectListing = QStringLiteral("Key of D Major\r");
    // Each value set above differs from what is expected below: false against true, 3 against 8,
    // and a listing against empty. A pass therefore shows that Event_Open set them rather than
    // kept them.
    App::instance()->Event_Open();

    QCOMPARE(mGlobals::sTheFont, QStringLiteral("Arial"));
    QCOMPARE(mGlobals::iTheFontSize, 12);
    QVERIFY(mGlobals::bSoundOn && mGlobals::bBorderAnimation && mGlobals::bPulseCAnswer && mGlobals::bIsTimerOn);
    QVERIFY(mGlobals::bKeySignature && mGlobals::bSymbols && mGlobals::bTrebleClef && mGlobals::bBassClef &&
            mGlobals::bSolfege);
    QCOMPARE(mGlobals::iFlipShuffle, 8);
    QCOMPARE(mGlobals::iTotalQuestions, 10);
    QCOMPARE(mGlobals::iQuestionsRemaining, 10);
    QVERIFY(mGlobals::sIncorrectListing.isEmpty());
    QVERIFY(!mGlobals::bScoreCollectorActive);
    QCOMPARE(mGlobals::sScoreCollectorProgID, QString());
    // Start-up alone must not ask to quit; in these tests only the system-version check or the
    // quit item does.
    QVERIFY(!App::instance()->quitRequested());
}

void StartupTest::osGate_data() {
    // An empty optional stands for a version that could not be read.
    QTest::addColumn<std::optional<int32_t>>("version");
    QTest::addColumn<bool>("refused");
    // The boundary lies between these two rows: 10.6.8 is refused and 10.7.0 is let through.
    QTest::newRow("10.6.8") << std::optional<int32_t>(0x1068) << true;
    QTest::newRow("10.7.0") << std::optional<int32_t>(0x1070) << false;
    QTest::newRow("10.7.4") << std::optional<int32_t>(0x1074) << false;
    // A version that cannot be read does not stop the program.
    QTest::newRow("unreadable") << std::optional<int32_t>() << false;
}

void StartupTest::osGate() {
    QFETCH(std::optional<int32_t>, version);
    QFETCH(bool, refused);
    ProgramFolder folder;
    RecordingMessageBox box;
    // Installs the row's version as what the program reads for the system; init and cleanup remove
    // it again.
    platform::setSystemVersionForTesting([version] { return version; });
    startApp();
    // Created before Event_Open so the test can see whether a refusal closes an open window.
    auto* probe = ProbeWindow::instance();
    const int closesBefore = ProbeWindow::closes;

    App::instance()->Event_Open();

    QCOMPARE(App::instance()->quitRequested(), refused);
    if (refused) {
        QCOMPARE(box.texts, QStringList{QStringLiteral(
                                "This program requires Mac OS X 10.7 or higher.\nPlease visit the product home page "
                                "at https://www.example.org/tonaric/ for versions of this program that can run on "
                                "other and older operating systems.")});
        QCOMPARE(ProbeWindow::closes, closesBefore + 1);  // quitting closes every window first
        QVERIFY(!ProbeWindow::openInstance());
    } else {
        QVERIFY(box.texts.isEmpty());
        // Accepted: the window stays open and the round state is set up.
        QCOMPARE(ProbeWindow::openInstance(), probe);
        QCOMPARE(mGlobals::iTotalQuestions, 10);
    }
    // sysVersion is only checked where the row gives a version; an unreadable one leaves nothing
    // to compare with.
    if (version)
        QCOMPARE(mGlobals::sysVersion, *version);
    // Ends the application so that the next row's startApp begins a new one.
    App::endOfRun();
}

void StartupTest::keyFileHasTheLastWord() {
    ProgramFolder folder;
    // The second line becomes the score collector's group; Event_Open's reset of the collector
    // fields must not undo it.
    folder.writeKeyFile("collector\nRoom 12 Theory\n");
    startApp();
    App::instance()->Event_Open();
    QVERIFY(mGlobals::bScoreCollectorActive);
    QCOMPARE(mGlobals::sScoreCollectorProgID, QStringLiteral("Room 12 Theory"));
}

void StartupTest::quitClosesEveryWindowRunningItsCloseHandling() {
    startApp();
    // Two kinds of window are opened, one without a close box, to show that quitting closes both.
    ProbeWindow::instance();
    BoxedWindow::instance();
    const int closesBefore = ProbeWindow::closes;
    // Triggers the quit item, which runs the handler bound to it by startApp.
    FileQuit()->trigger();
    QCOMPARE(ProbeWindow::closes, closesBefore + 1);
    // No window of any kind is left open afterwards.
    QVERIFY(platform::Window::openWindows().isEmpty());
    QVERIFY(App::instance()->quitRequested());
    App::endOfRun();
    // After endOfRun the application object is gone.
    QVERIFY(!App::instance());
}

// ---- Key file ---------------------------------------------------------------------------------------------

void KeyFileTest::init() { resetProgramState(); }

void KeyFileTest::parse_data() {
    // bytes is the whole key file; active and group are what readKeyFile must report for it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("group");
    QTest::newRow("empty") << QByteArray() << false << QString();
    // A file with only a first line has no group.
    QTest::newRow("one line") << QByteArray("header\n") << false << QString();
    QTest::newRow("one line without end") << QByteArray("header") << false << QString();
    // Four characters give the name but leave the collector off; five or more turn it on.
    QTest::newRow("4 characters") << QByteArray("h\nabcd\n") << false << QStringLiteral("abcd");
    QTest::newRow("5 characters") << QByteArray("h\nabcde") << true << QStringLiteral("abcde");
    // Spaces are kept and counted: " ab  " is five characters, so the collector is on.
    QTest::newRow("spaces kept") << QByteArray("h\n ab  \n") << true << QStringLiteral(" ab  ");
    QTest::newRow("three lines") << QByteArray("h\nsecond\nthird line\n") << true << QStringLiteral("second");
    QTest::newRow("LF") << QByteArray("h\ngroup1\n") << true << QStringLiteral("group1");
    QTest::newRow("CR LF") << QByteArray("h\r\ngroup1\r\nx") << true << QStringLiteral("group1");
    QTest::newRow("CR") << QByteArray("h\rgroup1\rx") << true << QStringLiteral("group1");
    // An empty first line still counts as a line, so the group comes from the line after it.
    QTest::newRow("empty first line") << QByteArray("\ngroup1") << true << QStringLiteral("group1");
    // An empty second line gives no group, even when a later line has text.
    QTest::newRow("empty second line") << QByteArray("h\n\nlater") << false << QString();
    QTest::newRow("UTF-8") << QByteArray("h\nKlasse Süd\n") << true << QStringLiteral("Klasse Süd");
    // A long third line changes nothing, since it is never read.
    QTest::newRow("third line of 4 KiB")
        << QByteArray("h\ngroup1\n") + QByteArray(4096, 'x') << true << QStringLiteral("group1");
    // A second line of exactly kKeyFileLineLimit bytes is accepted, with or without a line end;
    // one byte more is rejected.
    const QByteArray longest(kKeyFileLineLimit, 'g');
    QTest::newRow("second line at the limit")
        << "h\n" + longest + "\r\nx" << true << QString::fromLatin1(longest);
    QTest::newRow("second line at the limit, no line end")
        << "h\n" + longest << true << QString::fromLatin1(longest);
    QTest::newRow("second line over the limit") << "h\n" + longest + "g\nx" << false << QString();
    QTest::newRow("NUL on line 2") << QByteArrayLiteral("h\ngroup1\0\n") << false << QString();
    QTest::newRow("invalid UTF-8 on line 2") << QByteArray("h\ngr\xff\xfeoup\n") << false << QString();
    // A byte-order mark that starts line 2 is part of the line as read, and counts as a character.
    QTest::newRow("byte-order mark starts line 2") << QByteArray(
                                                          "h\n\xef\xbb\xbf"
                                                          "abcd\n")
                                                   << true << QStringLiteral("\ufeffabcd");

    // Only the second line is decoded: the first is skipped unread and nothing after the second is read.
    QTest::newRow("Latin-1 first line") << QByteArray("Klasse f\xfcr Musik\ngroup1\n") << true
                                        << QStringLiteral("group1");
    QTest::newRow("binary first line") << QByteArrayLiteral("\0\xff\xfe\x01\x80\x7f\ngroup1\n") << true
                                       << QStringLiteral("group1");
    QTest::newRow("NUL on line 3") << QByteArrayLiteral("h\ngroup1\nthird\0line\n") << true
                                   << QStringLiteral("group1");
    QTest::newRow("invalid UTF-8 on line 3") << QByteArray("h\r\ngroup1\r\n\xc3\x28\xff\r\n") << true
                                             << QStringLiteral("group1");

    // "5 or more characters" counts characters: one outside the Basic Multilingual Plane counts once.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // Wraps a group name as the second line of a key file, encoded in UTF-8.
    const auto keyFile = [](const QString& group) { return "h\n" + group.toUtf8() + "\n"; };
    QTest::newRow("3 characters outside the BMP") << keyFile(clef.repeated(3)) << false << clef.repeated(3);
    // Four clefs are eight UTF-16 units but only four characters. Counting units would wrongly
    // turn the collector on.
    QTest::newRow("4 characters outside the BMP") << keyFile(clef.repeated(4)) << false << clef.repeated(4);
    QTest::newRow("5 characters outside the BMP") << keyFile(clef.repeated(5)) << true << clef.repeated(5);
    // 'a', clef, 'b', clef is four characters but six UTF-16 units, so the collector stays off.
    QTest::newRow("4 characters, 2 outside the BMP")
        << keyFile("a" + clef + "b" + clef) << false << QString("a" + clef + "b" + clef);
    QTest::newRow("5 characters, 2 outside the BMP")
        << keyFile("a" + clef + "\u00fc" + clef + "z") << true << QString("a" + clef + "\u00fc" + clef + "z");
}

// A file reaches the reader in pieces of any size: a line end or a CR LF may be cut between two of them.
void KeyFileTest::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, active);
    QFETCH(QString, group);
    // Pieces of 1, 2 and 3 bytes cut every line end and every CR LF at each possible position; 1
    // MiB hands over the whole file in one read.
    for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(1) << 20}) {
        qsizetype at = 0;
        // The callback stands in for a file: it copies up to size bytes of the row into buffer and
        // returns how many it gave.
        const KeyFile key = readKeyFile([&](char* buffer, qint64 size) {
            // Never more than the piece size, the room offered or what is left, and 0 once all has
            // been given. E.g. pieces of 2 with 3 bytes left give 2, then 1, then 0.
            const qsizetype count = std::min({piece, qsizetype(size), bytes.size() - at});
            std::copy_n(bytes.constData() + at, count, buffer);
            at += count;
            return qint64(count);
        });
        // The message names the piece size that failed; left(40) keeps a long group name from
        // flooding the output.
        QVERIFY2(key.active == active && key.groupName == group,
                 qPrintable(QStringLiteral("in pieces of %1 bytes: %2, \"%3\"")
                                .arg(piece)
                                .arg(key.active)
                                .arg(key.groupName.left(40))));
    }
}

// The first line passes through without being held, whatever its length; the second line is held up to its
// limit; nothing after the second line is asked for. The source makes up each file as it is read, so the
// test never holds the file either.
void KeyFileTest::readsNoMoreThanTheSecondLineAndHoldsNoMore_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("fill");  // this many 'x' after the head, then the tail
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<qint64>("lastNeeded");  // the last byte the reader needs; -1: it reads to the end
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("group");
    // Far more than the reader should ever hold, so memory that grows with a line would show.
    constexpr qint64 tenMegabytes = 10'000'000;
    // Head empty, so the 'x' fill occupies 0 to 9,999,999. Then "\n" sits at 10,000,000, "group1"
    // at +1 to +6 and the closing "\n" at +7, the last byte needed.
    QTest::newRow("10 MB first line") << QByteArray() << tenMegabytes << QByteArray("\ngroup1\nmore\n")
                                      << tenMegabytes + 7 << true << QStringLiteral("group1");
    // With no line end after the group, the line only ends at end of file, so -1 lets the reader
    // go to the end.
    QTest::newRow("10 MB first line, CR LF, no second line end")
        << QByteArray() << tenMegabytes << QByteArray("\r\ngroup1") << qint64(-1) << true
        << QStringLiteral("group1");
    QTest::newRow("10 MB third line") << QByteArray("h\ngroup1\n") << tenMegabytes << QByteArray("\n")
                                      << qint64(8) << true << QStringLiteral("group1");
    QTest::newRow("10 MB second line") << QByteArray("h\n") << tenMegabytes << QByteArray("\n")
                                       << qint64(2 + kKeyFileLineLimit) << false << QString();
}

void KeyFileTest::readsNoMoreThanTheSecondLineAndHoldsNoMore() {
    QFETCH(QByteArray, head);
    QFETCH(qint64, fill);
    QFETCH(QByteArray, tail);
    QFETCH(qint64, lastNeeded);
    QFETCH(bool, active);
    QFETCH(QString, group);
    // The file is never built: each byte is computed from its index.
    const qint64 size = head.size() + fill + tail.size();
    // Heap use is measured from here, so what the test itself holds does not count.
    const qint64 heapBefore = heapBytesInUse();
    qint64 at = 0;
    qint64 mostHeld = 0;
    bool askedForMore = false;
    const KeyFile key = readKeyFile([&](char* buffer, qint64 room) {
        // Sampled at each read call, before the buffer is filled, giving the most the reader holds
        // between reads.
        mostHeld = std::max(mostHeld, heapBytesInUse() - heapBefore);
        // at is the index of the next byte to give, so at > lastNeeded means the needed byte has
        // already been handed out and this call asks for more.
        askedForMore = askedForMore || (lastNeeded >= 0 && at > lastNeeded);
        qint64 count = 0;
        // Fills up to room bytes from the head, then the 'x' fill, then the tail; at the end it
        // returns 0.
        for (; count < room && at < size; ++count, ++at)
            buffer[count] = at < head.size()          ? head[at]
                            : at < head.size() + fill ? 'x'
                                                      : tail[at - head.size() - fill];
        return count;
    });
    QCOMPARE(key.active, active);
    QCOMPARE(key.groupName, group);
    QVERIFY(!askedForMore);
    // At most the longest second line, its decoded copy and a small buffer.
    QVERIFY2(mostHeld < 4 * kKeyFileLineLimit, qPrintable(QString::number(mostHeld)));
}

void KeyFileTest::readFromTheProgramFolder_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("contents");  // of the file beside the program
    QTest::addColumn<bool>("active");
    // A 6,000-byte line, which must pass through harmlessly as the first or the third line.
    const QByteArray title(6000, 'T');
    QTest::newRow("no file") << "none" << QByteArray() << false;
    QTest::newRow("file beside the program") << "file" << QByteArray("x\ngroup1\n") << true;
    QTest::newRow("6,000-byte first line") << "file" << title + "\ngroup1\n" << true;
    QTest::newRow("6,000-byte third line") << "file" << QByteArray("x\ngroup1\n") + title + "\n" << true;
    QTest::newRow("10 MB first line") << "file" << QByteArray(10'000'000, 'T') + "\r\ngroup1\r\n" << true;
    QTest::newRow("second line over the limit")
        << "file" << QByteArray("x\n") + QByteArray(kKeyFileLineLimit + 1, 'g') + "\n" << false;
    // A directory at the key file's path gives no collector.
    QTest::newRow("folder of that name") << "folder" << QByteArray() << false;
    QTest::newRow("large binary file") << "binary" << QByteArray() << false;
    QTest::newRow("FIFO of that name") << "fifo" << QByteArray() << false;
    QTest::newRow("file only in the working directory") << "cwd" << QByteArray() << false;
}

void KeyFileTest::readFromTheProgramFolder() {
    QFETCH(QString, layout);
    QFETCH(QByteArray, contents);
    QFETCH(bool, active);
    ProgramFolder folder;
    QTemporaryDir workingDir;
    const QString keyPath = QDir(folder.binFolder()).filePath(QStringLiteral("ScoreCollectorKeyFile"));
    if (layout == QLatin1String("file")) {
        folder.writeKeyFile(contents);
    } else if (layout == QLatin1String("folder")) {
        QDir().mkpath(keyPath);
    } else if (layout == QLatin1String("binary")) {
        // 4 MiB of bytes from a fixed pattern, not text, which must leave the collector off.
        QByteArray noise(4 * 1024 * 1024, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919) & 0xff);
        folder.writeKeyFile(noise);
    } else if (layout == QLatin1String("fifo")) {
        // Nobody ever writes to it: opening it as a file would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(keyPath).constData(), 0600), 0);
    } else if (layout == QLatin1String("cwd")) {
        // A valid key file in the working directory only. It must not be found, because the lookup
        // is beside the program.
        QFile planted(QDir(workingDir.path()).filePath(QStringLiteral("ScoreCollectorKeyFile")));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("x\ngroup1\n");
        planted.close();
        // Made the current directory, so a lookup by relative name would find the planted file.
        QDir::setCurrent(workingDir.path());
    }
    startApp();
    // Runs only the key-file check, not the whole of Event_Open.
    App::instance()->mCheckForScoreCollector();
    QCOMPARE(mGlobals::bScoreCollectorActive, active);
    // An inactive collector leaves the group name empty.
    QCOMPARE(mGlobals::sScoreCollectorProgID, active ? QStringLiteral("group1") : QString());
    // Leaves workingDir before it is removed at the end of the case, and undoes the cwd row for
    // later cases.
    QDir::setCurrent(QDir::tempPath());
}

// The reading from the program folder goes through the same streaming reader: a real file is read no further
// than its second line, however long the line after it. The third line here is 100 MB of zeros that take no
// room on disk.
void KeyFileTest::realFileIsReadNoFurtherThanItsSecondLine() {
    ProgramFolder folder;
    const QByteArray lines("x\ngroup1\n");
    // A short file whose second line ends well within the first read.
    folder.writeKeyFile(lines);
    const QString keyPath = QDir(folder.binFolder()).filePath(QStringLiteral("ScoreCollectorKeyFile"));
    // resize pads with zeros after the two lines.
    QVERIFY(QFile::resize(keyPath, lines.size() + 100'000'000));
    const std::optional<qint64> before = bytesReadSoFar();
    // Skipped rather than failed where the counter is missing.
    if (!before) QSKIP("this system does not count the bytes a process reads");

    // This overload opens the key file in the folder itself instead of taking a read callback.
    const KeyFile key = readKeyFile(folder.binFolder());
    // Read straight after the call, so the difference is what the call read plus the counter's own
    // read.
    const qint64 read = *bytesReadSoFar() - *before;
    QVERIFY(key.active);
    QCOMPARE(key.groupName, QStringLiteral("group1"));
    // One buffer of the reader, and a little for the counter.
    QVERIFY2(read <= 65536, qPrintable(QString::number(read)));
}

// ---- Menu -------------------------------------------------------------------------------------------------

void MenuTest::init() {
    // Each menu case starts with a fresh application whose menu handlers are bound.
    resetProgramState();
    startApp();
}

void MenuTest::oneInstanceWithTheItemsInOrder() {
    // The same address each time: one menu shared by every window.
    QCOMPARE(&Menu::instance(), &Menu::instance());
    // Menus, items and the separator all appear in the list, in display order.
    QCOMPARE(Menu::instance().names(),
             (QStringList{"UntitledMenu1", "FileEndThisRound", "UntitledMenu2", "FilePreferences", "FileQuit",
                          "UntitledMenu0", "HelpHelp", "AppleAbout"}));
    // Found by name through the whole bar, also an item of the Help menu.
    QCOMPARE(AppleAbout(), Menu::instance().item(QStringLiteral("AppleAbout")));
    QCOMPARE(AppleAbout()->objectName(), QStringLiteral("AppleAbout"));
    // An unknown name gives a null pointer.
    QVERIFY(!Menu::instance().item(QStringLiteral("NoSuchItem")));
}

void MenuTest::captionsShortcutsAndRoles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("role");
    // Menu titles have no shortcut and no role.
    QTest::newRow("File") << "UntitledMenu1" << "File" << QKeySequence() << int(QAction::NoRole);
    QTest::newRow("End") << "FileEndThisRound" << "End this Round" << QKeySequence() << int(QAction::NoRole);
    // The roles let the platform move Preferences, Quit and About to where its convention puts
    // them.
    QTest::newRow("Prefs") << "FilePreferences" << "Preferences..." << QKeySequence(Qt::CTRL | Qt::Key_Comma)
                           << int(QAction::PreferencesRole);
    QTest::newRow("Quit") << "FileQuit" << "Quit Tonaric" << QKeySequence(Qt::CTRL | Qt::Key_Q)
                          << int(QAction::QuitRole);
    QTest::newRow("Help menu") << "UntitledMenu0" << "Help" << QKeySequence() << int(QAction::NoRole);
    QTest::newRow("Help") << "HelpHelp" << "Tonaric Help" << QKeySequence(Qt::CTRL | Qt::Key_H)
                          << int(QAction::NoRole);
    QTest::newRow("About") << "AppleAbout" << "About Tonaric" << QKeySequence() << int(QAction::AboutRole);
}

void MenuTest::captionsShortcutsAndRoles() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, role);
    QAction* item = Menu::instance().item(name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(int(item->menuRole()), role);
    // The application-wide context lets a shortcut fire from windows without a menu bar.
    if (!shortcut.isEmpty())
        QCOMPARE(item->shortcutContext(), Qt::ApplicationShortcut);
}

void MenuTest::separatorIsAPlainLine() {
    QAction* separator = Menu::instance().item(QStringLiteral("UntitledMenu2"));
    QVERIFY(separator);
    QVERIFY(separator->isSeparator());
    // It has no caption; it is a separator only.
    QVERIFY(separator->text().isEmpty());

    // Drawn between two items, it looks exactly like the toolkit's own separator: a line and nothing else.
    const auto drawn = [](QAction* middle) {
        // A throwaway menu with the given action between two items, grabbed as an image.
        QMenu menu;
        menu.addAction(QStringLiteral("Above"));
        if (middle)
            menu.addAction(middle);
        else
            menu.addSeparator();
        menu.addAction(QStringLiteral("Below"));
        // Sized before the grab so the image covers the laid-out items.
        menu.adjustSize();
        return menu.grab().toImage();
    };
    const QImage ours = drawn(separator);
    QVERIFY(!ours.isNull());
    // Pixel for pixel the same as the toolkit's own separator.
    QCOMPARE(ours, drawn(nullptr));
}

void MenuTest::enablingFollowsTheActiveWindow() {
    Menu& menu = Menu::instance();
    auto enabled = [&menu](const char* name) { return menu.item(QString::fromLatin1(name))->isEnabled(); };

    // Nothing in front: the application's items only.
    menu.update();
    QVERIFY(enabled("AppleAbout") && enabled("HelpHelp") && enabled("FileQuit") && enabled("FilePreferences"));
    QVERIFY(!enabled("FileEndThisRound"));
    // The separator is never enabled.
    QVERIFY(!enabled("UntitledMenu2"));

    // A window that enables "End this Round" while it is active.
    ProbeWindow* probe = ProbeWindow::instance();
    QApplication::setActiveWindow(probe);
    // QTRY_COMPARE waits until the window system has made the window active, which need not happen
    // at once.
    QTRY_COMPARE(QApplication::activeWindow(), probe);
    menu.update();
    QVERIFY(enabled("FileEndThisRound"));

    // Another window in front: disabled again.
    BoxedWindow* other = BoxedWindow::instance();
    QApplication::setActiveWindow(other);
    QTRY_COMPARE(QApplication::activeWindow(), other);
    menu.update();
    // The item follows whichever window is active, not the last window that enabled it.
    QVERIFY(!enabled("FileEndThisRound"));
    QVERIFY(enabled("AppleAbout"));
}

void MenuTest::shortcutsWorkFromAnyWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << "FileQuit";
    QTest::newRow("Ctrl+comma") << int(Qt::Key_Comma) << "FilePreferences";
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << "HelpHelp";
}

void MenuTest::shortcutsWorkFromAnyWindow() {
    QFETCH(int, key);
    QFETCH(QString, item);
    QStringList chosen;
    // Binds all three items to record their names, so a shortcut that reached the wrong item would
    // show in chosen.
    for (const QString name : {"FileQuit", "FilePreferences", "HelpHelp"})
        Menu::instance().bind(name, [&chosen, name] {
            chosen.append(name);
            return false;
        });
    // ProbeWindow carries the shared menu bar; the window put in front has none.
    ProbeWindow::instance();
    // In front: a window without a menu bar of its own, as the About box or the help window.
    BoxedWindow* front = BoxedWindow::instance();
    QApplication::setActiveWindow(front);
    QTRY_COMPARE(QApplication::activeWindow(), front);
    Menu::instance().update();
    // Ctrl plus the row's key, sent to the window in front.
    QTest::keyClick(front, Qt::Key(key), Qt::ControlModifier);
    // Exactly one handler ran, the one for the row's item.
    QCOMPARE(chosen, QStringList{item});
}

void MenuTest::choosingAnItemRunsTheHandlerBoundToItsName() {
    int calls = 0;
    // Enabled first, since a disabled item runs nothing, as the end of this case shows.
    Menu::instance().item(QStringLiteral("FileEndThisRound"))->setEnabled(true);
    Menu::instance().bind(QStringLiteral("FileEndThisRound"), [&calls] {
        ++calls;
        return false;
    });
    Menu::instance().item(QStringLiteral("FileEndThisRound"))->trigger();
    QCOMPARE(calls, 1);
    // Once unbound, triggering the item runs nothing.
    Menu::instance().unbind(QStringLiteral("FileEndThisRound"));
    Menu::instance().item(QStringLiteral("FileEndThisRound"))->trigger();
    QCOMPARE(calls, 1);
    // A disabled item runs nothing, whichever way it is chosen.
    Menu::instance().bind(QStringLiteral("FileEndThisRound"), [&calls] { return bool(++calls); });
    Menu::instance().item(QStringLiteral("FileEndThisRound"))->setEnabled(false);
    Menu::instance().item(QStringLiteral("FileEndThisRound"))->trigger();
    QCOMPARE(calls, 1);
}

// ---- Resource catalogue -----------------------------------------------------------------------------------

void CatalogueTest::init() { resetProgramState(); }

void CatalogueTest::picturesAreRetriedUntilTheyLoadThenKept() {
    ProgramFolder folder;
    // No file yet, so there is no picture.
    QVERIFY(!ResourceCatalogue::cardPicture(5));
    QVERIFY(!ResourceCatalogue::cardPicture(5));  // still missing, still looked for

    folder.writeResource(QStringLiteral("p5.bmp"), makeBmp(40, 30));
    // With the file there, the picture is loaded.
    const QImage* picture = ResourceCatalogue::cardPicture(5);
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(40, 30));

    // Replaced or removed on disk afterwards: the kept picture stays.
    folder.writeResource(QStringLiteral("p5.bmp"), makeBmp(10, 10));
    // The same pointer: the kept picture is not loaded again.
    QCOMPARE(ResourceCatalogue::cardPicture(5), picture);
    folder.removeResource(QStringLiteral("p5.bmp"));
    QCOMPARE(ResourceCatalogue::cardPicture(5), picture);
    // Still the size of the first picture.
    QCOMPARE(picture->size(), QSize(40, 30));

    // A file that is not a picture gives none, until a picture is written in its place.
    folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), "BM not really a picture");
    // Refused while the file holds no picture.
    QVERIFY(!pTitle_Vertical());
    folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), makeBmp(95, 170));
    // The new contents are picked up.
    QVERIFY(pTitle_Vertical());
}

// A picture file that is there but refused is read and decoded once, however often its picture is asked
// for (as a card picture, once a flip in every deal), so its decoder's complaint is printed once too.
void CatalogueTest::refusedPictureIsReadOnce_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");  // the file is extended with zeros to this size
    const QByteArray card = encoded(patterned(1500, 1200, QImage::Format_RGB32), "bmp");  // some 5 MB
    // Half a BMP, whose header promises more data than the file holds.
    QTest::newRow("BMP cut short") << card.first(card.size() / 2) << qint64(0);
    // A full PNG with its last 100 bytes cut off.
    QTest::newRow("PNG cut short") << encoded(patterned(1500, 1200, QImage::Format_RGB32), "png").chopped(100)
                                   << qint64(0);
    // 3,000,000 bytes with no picture header.
    QTest::newRow("not a picture") << QByteArray(3'000'000, 'x') << qint64(0);
    // One byte over the limit, padded with zeros; it must be refused without being read.
    QTest::newRow("over the file limit") << makeBmp(8, 8) << ResourceCatalogue::kMaxPictureFileBytes + 1;
}

void CatalogueTest::refusedPictureIsReadOnce() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    ProgramFolder folder;
    folder.writeResource(QStringLiteral("p5.bmp"), bytes);
    // Only the over-limit row grows the file.
    if (size > bytes.size())
        QVERIFY(QFile::resize(QDir(folder.resourcesFolder()).filePath(QStringLiteral("p5.bmp")), size));
    const std::optional<qint64> before = bytesReadSoFar();
    if (!before) QSKIP("this system does not count the bytes a process reads");
    // Thirty requests, as many deals would make; each one must give no picture.
    for (int request = 0; request < 30; ++request) QVERIFY(!ResourceCatalogue::cardPicture(5));
    const qint64 read = *bytesReadSoFar() - *before;
    // The file once at the most (one over the limit is not read at all), and a little for the counter.
    QVERIFY2(read <= std::min<qint64>(bytes.size(), ResourceCatalogue::kMaxPictureFileBytes) + 65536,
             qPrintable(QString::number(read)));
}

// What tells a file's versions apart: its device, its inode, its size, and its modification and change times
// to the nanosecond. Each change below puts a good picture in the refused file's place and changes one of
// these at the most besides the change time, or nothing at all.
void CatalogueTest::refusedPictureIsReadAgainOnceItChanges_data() {
    QTest::addColumn<QString>("change");
    // shown: whether the good picture appears after the change.
    QTest::addColumn<bool>("shown");
    // Nothing is touched, so the refusal stands and the file is not read again.
    QTest::newRow("nothing changes") << "none" << false;
    QTest::newRow("mended in place: same size, modification time set back") << "bytes" << true;
    QTest::newRow("written again, another size") << "size" << true;
    QTest::newRow("modified 1 ns later") << "time" << true;
    QTest::newRow("another file put in its place") << "inode" << true;
    QTest::newRow("removed, then another size written") << "removed" << true;
}

void CatalogueTest::refusedPictureIsReadAgainOnceItChanges() {
    QFETCH(QString, change);
    QFETCH(bool, shown);
    ProgramFolder folder;
    const QString path = QDir(folder.resourcesFolder()).filePath(QStringLiteral("pTitle_Vertical.bmp"));
    const QByteArray good = makeBmp(95, 170);
    // The same size as the good picture, so a mend in place leaves the size unchanged.
    QByteArray refused = good;
    refused.replace(0, 2, "XX");  // no longer a BMP, and no PICT either
    folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), refused);
    // Asked several times, so the refusal has been settled before anything changes.
    for (int request = 0; request < 3; ++request) QVERIFY(!pTitle_Vertical());
    const std::optional<struct stat> refusedStatus = fileStatus(path);
    QVERIFY(refusedStatus);
    // The refused version's modification time, set back onto later versions so that this time
    // alone cannot tell them apart.
    const struct timespec refusedTime = refusedStatus->st_mtim;

    if (change == QLatin1String("bytes")) {
        // As a restore tool or a copy that keeps times would. File times move in coarse ticks, so the mend is
        // written until its change time has moved on, as it has after any real pause.
        QElapsedTimer writing;
        // Caps the loop at five seconds.
        writing.start();
        std::optional<struct stat> mended;
        do {
            folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), good);
            QVERIFY(setModificationTime(path, refusedTime));
            mended = fileStatus(path);
            QVERIFY(mended && writing.elapsed() < 5000);
        } while (mended->st_ctim == refusedStatus->st_ctim);
        // Same modification time, size and inode: only the change time tells the two versions
        // apart.
        QVERIFY(mended->st_mtim == refusedTime && mended->st_size == refusedStatus->st_size &&
                mended->st_ino == refusedStatus->st_ino);
    } else if (change == QLatin1String("size")) {
        // 100 pixels wide instead of 95 gives another size, while the old modification time is
        // kept.
        folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), makeBmp(100, 170));
        QVERIFY(setModificationTime(path, refusedTime));
    } else if (change == QLatin1String("time")) {
        folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), good);
        struct timespec later = refusedTime;
        // Adds 1 ns. At 999,999,999 the sum wraps to 0 instead, which is still a different time.
        later.tv_nsec = (later.tv_nsec + 1) % 1'000'000'000;
        QVERIFY(setModificationTime(path, later));
    } else if (change == QLatin1String("inode")) {
        const QString other = path + QStringLiteral(".new");  // written while the refused file is still there
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(good) == good.size());
        file.close();
        // The old modification time, so after the rename only the inode and change time differ.
        QVERIFY(setModificationTime(other, refusedTime));
        // rename replaces the refused file in one step and gives the path the new file's inode.
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (change == QLatin1String("removed")) {
        folder.removeResource(QStringLiteral("pTitle_Vertical.bmp"));
        // Asked while the file is gone, so nothing is shown.
        QVERIFY(!pTitle_Vertical());
        // Another size, so the new file differs even if it gets the same inode back.
        folder.writeResource(QStringLiteral("pTitle_Vertical.bmp"), makeBmp(100, 170));
    }
    const QImage* picture = pTitle_Vertical();
    QCOMPARE(picture != nullptr, shown);
    if (shown) QCOMPARE(pTitle_Vertical(), picture);  // and kept from then on
}

void CatalogueTest::soundsAndTextsAreTriedOncePerRun() {
    ProgramFolder folder;
    // Missing at the first request.
    QVERIFY(!chime());
    folder.writeResource(QStringLiteral("chime.wav"), makeWav(1000));
    QVERIFY(!chime());  // not tried again in this run

    folder.writeResource(QStringLiteral("ElectronicBleep.wav"), makeWav(100));
    platform::Sound* bleep = ElectronicBleep();
    QVERIFY(bleep);
    QCOMPARE(bleep->durationMs(), qint64(100));
    folder.removeResource(QStringLiteral("ElectronicBleep.wav"));
    // Kept after the file has been removed from disk.
    QCOMPARE(ElectronicBleep(), bleep);

    QVERIFY(ReadMeFirst6().isEmpty());
    folder.writeResource(QStringLiteral("ReadMeFirst6.txt"), "Support");
    // Written after the first miss, the text still comes back empty for the rest of the run.
    QVERIFY(ReadMeFirst6().isEmpty());

    folder.writeResource(QStringLiteral("ReadMeFirst7.txt"), QByteArray());
    // An empty file gives empty text.
    QVERIFY(ReadMeFirst7().isEmpty());

    // A file that is not a WAV gives no sound.
    folder.writeResource(QStringLiteral("WrongAnswer.wav"), "RIFF....WAVE");
    QVERIFY(!WrongAnswer());
}

void CatalogueTest::helpTextsComeBackByteForByte() {
    ProgramFolder folder;
    // CR and CR LF line ends, UTF-8 bytes outside ASCII (accented letters, a sharp sign), no final line end.
    const QByteArray bytes("First line\rSecond line\r\n\xC3\xA9t\xC3\xA9 \xE2\x99\xAF end");
    folder.writeResource(QStringLiteral("ReadMeFirstMac3.txt"), bytes);
    // Byte for byte, with no line-end conversion and no re-encoding.
    QCOMPARE(ReadMeFirstMac3(), bytes);
    // The same object each time.
    QCOMPARE(&ReadMeFirstMac3(), &ReadMeFirstMac3());
}

void CatalogueTest::accessorsOpenTheirExactFileNames() {
    ProgramFolder folder;
    const QStringList pictures{"pProgramTitle.bmp",    "MusicNotesBackdrop",  "ProgramTitleSmall.pict",
                               "pAwardStarPrint.pict", "pAwardStarOnScreen.pict", "pTitle_Vertical.bmp",
                               "pDrillParamBackdrop.bmp", "QuivelIcon512x512.bmp", "p1.bmp", "p88.bmp"};
    // Every picture file holds a BMP, whatever its name says: pictures are decoded by content.
    for (const QString& name : pictures)
        folder.writeResource(name, makeBmp(8, 8));
    QVERIFY(pProgramTitle() && MusicNotesBackdrop() && ProgramTitleSmall() && pAwardStarPrint() &&
            pAwardStarOnScreen() && pTitle_Vertical() && pDrillParamBackdrop() && QuivelIcon512x512());
    // Card pictures at both ends of the range.
    QVERIFY(ResourceCatalogue::cardPicture(1) && ResourceCatalogue::cardPicture(88));
    // Kept: the same pointer on each call.
    QCOMPARE(MusicNotesBackdrop(), MusicNotesBackdrop());

    const QStringList sounds{"CorrectAnswer.wav", "ElectronicBleep.wav", "chime.wav", "WrongAnswer.wav",
                             "ShuffleSound.wav"};
    for (const QString& name : sounds)
        folder.writeResource(name, makeWav(50));
    QVERIFY(CorrectAnswer() && ElectronicBleep() && chime() && WrongAnswer() && ShuffleSound());

    const QStringList texts{"ReadMeFirst0.txt",    "ReadMeFirst6.txt",    "ReadMeFirst7.txt",
                            "ReadMeFirstMac1.txt", "ReadMeFirstMac2.txt", "ReadMeFirstMac3.txt",
                            "ReadMeFirstMac4.txt", "ReadMeFirstMac8.txt"};
    // Each text file holds its own name, so a mix-up between accessors would show.
    for (const QString& name : texts)
        folder.writeResource(name, name.toUtf8());
    QCOMPARE(ReadMeFirst0(), QByteArray("ReadMeFirst0.txt"));
    QCOMPARE(ReadMeFirst6(), QByteArray("ReadMeFirst6.txt"));
    QCOMPARE(ReadMeFirst7(), QByteArray("ReadMeFirst7.txt"));
    QCOMPARE(ReadMeFirstMac1(), QByteArray("ReadMeFirstMac1.txt"));
    QCOMPARE(ReadMeFirstMac2(), QByteArray("ReadMeFirstMac2.txt"));
    QCOMPARE(ReadMeFirstMac3(), QByteArray("ReadMeFirstMac3.txt"));
    QCOMPARE(ReadMeFirstMac4(), QByteArray("ReadMeFirstMac4.txt"));
    QCOMPARE(ReadMeFirstMac8(), QByteArray("ReadMeFirstMac8.txt"));
}

void CatalogueTest::cardPictureLookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("card");  // 0: no picture
    QTest::newRow("Picture1") << "Picture1" << 1;
    QTest::newRow("Picture7") << "Picture7" << 7;
    QTest::newRow("Picture88") << "Picture88" << 88;
    QTest::newRow("Picture0") << "Picture0" << 0;
    QTest::newRow("Picture89") << "Picture89" << 0;
    QTest::newRow("Picture100") << "Picture100" << 0;
    // A leading zero, a sign or a space gives nothing, even though p1.bmp exists.
    QTest::newRow("Picture01") << "Picture01" << 0;
    QTest::newRow("Picture+1") << "Picture+1" << 0;
    QTest::newRow("Picture 1") << "Picture 1" << 0;
    // The file's own base name is not accepted as a picture name.
    QTest::newRow("p1") << "p1" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("Picture") << "Picture" << 0;
}

void CatalogueTest::cardPictureLookup() {
    QFETCH(QString, name);
    QFETCH(int, card);
    ProgramFolder folder;
    // Each file's width is its number, so the width shows which file was loaded.
    for (int n : {1, 7, 10, 88})
        folder.writeResource(QStringLiteral("p%1.bmp").arg(n), makeBmp(n, 3));
    // Names are "Picture" plus a card number from 1 to 88; anything else gives null.
    const QImage* picture = mGlobals::mLoadPicture(name);
    if (card == 0) {
        QVERIFY(!picture);
    } else {
        QVERIFY(picture);
        QCOMPARE(picture->width(), card);
        // The second lookup gives the same kept picture.
        QCOMPARE(mGlobals::mLoadPicture(name), picture);
    }
}

void CatalogueTest::endOfRunReleasesSoundsAndTexts() {
    ProgramFolder folder;
    folder.writeResource(QStringLiteral("chime.wav"), makeWav(200));
    folder.writeResource(QStringLiteral("ReadMeFirst0.txt"), "Welcome");
    folder.writeResource(QStringLiteral("pProgramTitle.bmp"), makeBmp(4, 4));
    QVERIFY(chime());
    QCOMPARE(ReadMeFirst0(), QByteArray("Welcome"));
    const QImage* title = pProgramTitle();
    // Drops the loaded sounds and texts while the files stay on disk.
    ResourceCatalogue::releaseSoundsAndTexts();
    QVERIFY(!chime());  // released and not loaded again
    QVERIFY(ReadMeFirst0().isEmpty());
    QCOMPARE(pProgramTitle(), title);  // pictures last to the end of the process
}

void CatalogueTest::soundsPlayOnlyWhenSoundIsOn() {
    ProgramFolder folder;
    // Counts plays per file instead of sounding them.
    CountingSoundOutput speakers;
    folder.writeResource(QStringLiteral("CorrectAnswer.wav"), makeWav(100));
    mGlobals::bSoundOn = false;
    // With sound off, nothing plays.
    ResourceCatalogue::playSound(CorrectAnswer());
    QCOMPARE(speakers.totalPlays(), 0);
    mGlobals::bSoundOn = true;
    ResourceCatalogue::playSound(CorrectAnswer());
    ResourceCatalogue::playSound(chime());  // missing: nothing plays, nothing breaks
    QCOMPARE(speakers.plays(QStringLiteral("CorrectAnswer.wav")), 1);
    QCOMPARE(speakers.totalPlays(), 1);
}

// ---- Report substitution ----------------------------------------------------------------------------------

void SubstitutionTest::tableIsAnInvolutionWithinEachClass() {
    const std::string_view plain = ReportCipher::kPlain;
    const std::string_view cipher = ReportCipher::kCipher;
    // 26 lowercase letters, 26 uppercase letters and 10 digits.
    QCOMPARE(plain.size(), std::size_t(62));
    QCOMPARE(cipher.size(), std::size_t(62));
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char from = plain[i];
        const char to = cipher[i];
        QVERIFY2(from != to, &from);
        // Looking to up in plain and taking its cipher entry gives from back, so the table undoes
        // itself.
        QCOMPARE(cipher[plain.find(to)], from);  // each pair swaps
        // A letter maps to a letter of the same case, and a digit to a digit.
        QVERIFY((islower(from) && islower(to)) || (isupper(from) && isupper(to)) ||
                (isdigit(from) && isdigit(to)));
        // to occurs once in cipher.
        QCOMPARE(std::count(cipher.begin(), cipher.end(), to), std::ptrdiff_t(1));  // one to one
    }
}

void SubstitutionTest::texts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Punctuation, CR and tab pass through unchanged.
    QTest::newRow("outside the table") << QStringLiteral(", : \r\t!?");
    QTest::newRow("report line") << QStringLiteral("Tonaric 5.1.1, Anna, Score: 9 of 10, Key Signature\r");
    QTest::newRow("all letters and digits") << QString::fromLatin1(ReportCipher::kPlain.data(), 62);
    // Non-ASCII letters, CJK characters and a character outside the BMP all stay as they are.
    QTest::newRow("accents and beyond") << QStringLiteral("Zoë Ångström 日本 \U0001F3B5 9");
}

void SubstitutionTest::texts() {
    QFETCH(QString, text);
    const QString encoded = mGlobals::mEncodeWordReverse(text);
    // The same length: one character in, one character out.
    QCOMPARE(encoded.size(), text.size());
    // Applied twice, the substitution gives back the text.
    QCOMPARE(mGlobals::mEncodeWordReverse(encoded), text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar in = text[i];
        const QChar out = encoded[i];
        // Only ASCII letters and digits are in the table.
        const bool inTable = in.unicode() < 128 && in.isLetterOrNumber();
        if (inTable) {
            QVERIFY(in != out);
            QCOMPARE(out.isLower(), in.isLower());
            QCOMPARE(out.isUpper(), in.isUpper());
            QCOMPARE(out.isDigit(), in.isDigit());
        } else {
            // Everything else is copied, including each half of a surrogate pair.
            QCOMPARE(out, in);
        }
    }
}

// The collector reads exactly this table: lines substituted by hand from it, so that re-pairing any two
// characters fails here even though the table would still undo itself.
void SubstitutionTest::knownLines_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("substituted");
    QTest::newRow("all letters and digits")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789")
        << QStringLiteral("qxmtkwszovercyiualgdpjfbnh QXMTKWSZOVERCYIUALGDPJFBNH 7498165032");
    QTest::newRow("report line")
        << QStringLiteral("Ann Lee, Tonaric 5.1.1, You scored 9 out of 10 questions., Practice Sets: "
                          "Key Signature Treble Clef , Your time was 1:05.,1/2/26  3:04 PM")
        << QStringLiteral("Qyy Rkk, Diyqlom 6.4.4, Nip gmilkt 2 ipd iw 47 apkgdoiyg., Ulqmdomk Gkdg: "
                          "Ekn Gosyqdplk Dlkxrk Mrkw , Nipl dock fqg 4:76.,4/9/95  8:71 UC");
    QTest::newRow("accented name") << QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m")
                                   << QStringLiteral("Hi\u00eb \u00c5ysgdl\u00f6c");
}

void SubstitutionTest::knownLines() {
    QFETCH(QString, plain);
    QFETCH(QString, substituted);
    // Checked in both directions against the lines substituted by hand.
    QCOMPARE(mGlobals::mEncodeWordReverse(plain), substituted);
    QCOMPARE(mGlobals::mEncodeWordReverse(substituted), plain);
}

// ---- Platform layer ---------------------------------------------------------------------------------------

void PlatformTest::pictureDecoderRefusesBadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("zero bytes") << QByteArray();
    // Cut to 80 bytes, far short of a 64 by 64 picture.
    QTest::newRow("truncated BMP") << makeBmp(64, 64).left(80);
    QByteArray huge = makeBmp(8, 8);
    // Offsets 18 to 21 hold the BMP header's little-endian width, set here to 0x7fffffff, the
    // largest signed 32-bit width.
    huge[18] = '\xff';
    huge[19] = '\xff';
    huge[20] = '\xff';
    huge[21] = '\x7f';
    QTest::newRow("absurd width") << huge;
    QTest::newRow("unknown format") << QByteArray("GIF89a....");
    // Starts with the BMP signature but is only text.
    QTest::newRow("text") << QByteArray("BM is what this file says it is");
}

void PlatformTest::pictureDecoderRefusesBadInput() {
    QFETCH(QByteArray, bytes);
    QVERIFY(platform::decodePicture(bytes).isNull());
}

void PlatformTest::placeUsesWindowCoordinates() {
    platform::Window window({QStringLiteral("Place"), QSize(300, 200), true});
    auto* group = new QWidget(window.content());
    // Coordinates passed to place are in the window's content coordinates, whatever the parent.
    platform::place(group, 20, 30, 200, 150);
    auto* inner = new QWidget(group);
    platform::place(inner, 25, 40, 50, 20);
    auto* label = new QLabel(inner);
    platform::place(label, 30, 45, 10, 10);
    QCOMPARE(group->geometry(), QRect(20, 30, 200, 150));
    // Stored relative to the parent: 25 - 20 = 5 and 40 - 30 = 10.
    QCOMPARE(inner->geometry(), QRect(5, 10, 50, 20));
    // 30 - 25 = 5 and 45 - 40 = 5.
    QCOMPARE(label->geometry(), QRect(5, 5, 10, 10));
    // Mapped back to the window, the label sits where it was placed.
    QCOMPARE(label->mapTo(window.content(), QPoint(0, 0)), QPoint(30, 45));
    QCOMPARE(window.content()->size(), QSize(300, 200));
}

void PlatformTest::windowWithoutCloseBoxIgnoresOutsideCloseRequests() {
    resetProgramState();
    ProbeWindow* probe = ProbeWindow::instance();
    const int closesBefore = ProbeWindow::closes;
    QCloseEvent outside;
    // An outside close request, like one from the window manager, sent to a window without a close
    // box.
    QApplication::sendEvent(probe, &outside);
    // Not accepted: the window stays open and its close handling does not run.
    QVERIFY(!outside.isAccepted());
    QCOMPARE(ProbeWindow::openInstance(), probe);
    // closeWindow closes it all the same and runs Event_Close.
    probe->closeWindow();
    QCOMPARE(ProbeWindow::closes, closesBefore + 1);
    QVERIFY(!ProbeWindow::openInstance());

    BoxedWindow* boxed = BoxedWindow::instance();
    // With a close box, close() succeeds.
    QVERIFY(boxed->close());
    QVERIFY(!BoxedWindow::openInstance());
    QVERIFY(BoxedWindow::instance() != nullptr);  // a new one after the old has closed
}

void PlatformTest::uncheckAllLeavesNoButtonChecked() {
    QWidget parent;
    auto* a = new QRadioButton(&parent);
    auto* b = new QRadioButton(&parent);
    b->setChecked(true);
    // Clears every button, including the checked one of an exclusive group.
    platform::uncheckAll({a, b});
    QVERIFY(!a->isChecked() && !b->isChecked());
    // b is still auto-exclusive afterwards.
    QVERIFY(b->autoExclusive());
    a->setChecked(true);
    b->setChecked(true);
    QVERIFY(!a->isChecked());  // still one group
}
