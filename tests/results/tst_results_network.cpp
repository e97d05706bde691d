// The score report on the wire. This executable sends real datagrams, so it runs only inside a private
// network namespace (in_private_network.sh, from its CTest command) and refuses to run anywhere else.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>
#include <cstdio>

#include "ResultsTestSupport.h"
#include "app/App.h"
#include "app/mGlobals.h"
#include "platform/Window.h"
#include "results/EasyUDPSocket.h"
#include "results/ScoreReport.h"
#include "setup/wDrillParam.h"
#include "support/TestSupport.h"

using namespace testing;

namespace {

// Collectors join this group, and reportLineOf compares the datagram's destination against it.
const QHostAddress kGroupAddress(QStringLiteral("236.64.191.230"));  // the address of kGroup
// Collectors bind this port. reportLineOf also requires it as the datagram's source port, so the
// sender must have bound the same port.
constexpr quint16 kPort = 5563;
// Long enough for a datagram on the loopback interface to have arrived; only waited out when none comes.
constexpr int kArrivalMs = 300;

// Only the loopback interface: nothing sent from here can reach another machine.
QString interfacesOtherThanLoopback() {
    // Collects the names of every interface without the loopback flag. main treats an empty result
    // as the sign of a private namespace.
    QStringList others;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        if (!interface.flags().testFlag(QNetworkInterface::IsLoopBack)) others.append(interface.name());
    // An empty list joins to an empty string, which main reads as "only loopback".
    return others.join(QStringLiteral(", "));
}

bool hasMulticastRoute() {
    // On a system without this file, or when it can't be read, the answer is "no route", and main
    // runs NoRouteTest.
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly)) return false;
    // Destination and mask in the kernel's byte order: 224.0.0.0/4.
    for (const QByteArray& line : routes.readAll().split('\n')) {
        // simplified() folds the column padding into single spaces, so field 1 is the destination
        // and field 7 is the mask.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The size check skips empty lines and short lines before the fields are indexed. The
        // header line has text in those columns and never matches.
        if (fields.size() > 7 && fields[1] == "000000E0" && fields[7] == "000000F0") return true;
    }
    return false;
}

// A collector on this machine: shares the port, joins the group and reads what comes.
class Collector {
public:
    // The default mode shares the port, so the program's own socket can still bind kPort in the
    // same process. bindFailureSendsNothing passes DontShareAddress to block it.
    explicit Collector(const QHostAddress& group,
                       QAbstractSocket::BindMode mode = QAbstractSocket::ShareAddress |
                                                        QAbstractSocket::ReuseAddressHint) {
        // Binds to the IPv4 wildcard address, so datagrams sent to the group on this port are
        // delivered to this socket.
        bound = socket.bind(QHostAddress::AnyIPv4, kPort, mode);
        // The join is tried only after a successful bind. The tests check both flags before
        // relying on the collector.
        joined = bound && socket.joinMulticastGroup(group);
    }
    // The next datagram, or an empty one when none comes in time.
    QNetworkDatagram next(int waitMs = 5000) {
        // A datagram already queued is returned at once. Otherwise the call waits up to waitMs and
        // gives a default QNetworkDatagram, whose isValid() is false, on timeout.
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(waitMs)) return {};
        return socket.receiveDatagram();
    }
    // True only when nothing is queued and nothing arrives within kArrivalMs, so each passing call
    // costs about 300 ms.
    bool nothingMore() { return !socket.hasPendingDatagrams() && !socket.waitForReadyRead(kArrivalMs); }

    QUdpSocket socket;
    bool bound = false;
    bool joined = false;
};

// Checks one score report datagram and gives its line with the substitution undone.
QString reportLineOf(const QNetworkDatagram& datagram, const QHostAddress& group) {
    // The layout checked below is a 4-byte big-endian total length, then a 4-byte big-endian
    // command, then UTF-8 text.
    const QByteArray bytes = datagram.data();
    // Rejects short datagrams first, so both 4-byte reads below stay inside the buffer.
    if (bytes.size() < 8) return QStringLiteral("<datagram of %1 bytes>").arg(bytes.size());
    // The length field must equal the whole datagram size, header included. For example, a 20-byte
    // datagram must carry 20 and holds 12 bytes of text.
    if (qFromBigEndian<qint32>(bytes.constData()) != bytes.size())
        return QStringLiteral("<length field %1 in %2 bytes>")
            .arg(qFromBigEndian<qint32>(bytes.constData()))
            .arg(bytes.size());
    // Any command other than 510 is reported by its value.
    if (qFromBigEndian<qint32>(bytes.constData() + 4) != 510)
        return QStringLiteral("<command %1>").arg(qFromBigEndian<qint32>(bytes.constData() + 4));
    // Each failure returns a bracketed description instead of a line, so QCOMPARE against the
    // expected line prints why the check failed.
    if (datagram.destinationAddress() != group || datagram.destinationPort() != kPort ||
        datagram.senderPort() != kPort)
        return QStringLiteral("<sent from port %1 to %2:%3>")
            .arg(datagram.senderPort())
            .arg(datagram.destinationAddress().toString())
            .arg(datagram.destinationPort());
    // Only the text after the 8 header bytes goes through mEncodeWordReverse.
    return mGlobals::mEncodeWordReverse(QString::fromUtf8(bytes.mid(8)));
}

}  // namespace

// With a multicast route on the loopback interface: the datagrams arrive.
class GroupNetworkTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets its own finished round; cleanup destroys it before the next test's init.
    void init() { round_ = std::make_unique<FinishedRound>(); }
    void cleanup() { round_.reset(); }

    // Columns: the results window to open, how it is closed, the group setting, the multicast
    // address the report must arrive at, and the name typed into the window.
    void reportReachesTheGroup_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        // The first two rows give the same group in different case and expect the same address.
        QTest::newRow("perfect round, Again, hashed name") << "EndGame"
                                                           << "Again"
                                                           << "Room 12 Collector"
                                                           << "236.64.191.230"
                                                           << "Ann Lee";
        QTest::newRow("misses, Quit button, upper-case name") << "wResults2"
                                                              << "Quit"
                                                              << "ROOM 12 COLLECTOR"
                                                              << "236.64.191.230"
                                                              << "Zoë Ångström";
        // Here the group setting is itself a dotted multicast address, and the report must arrive
        // at that same address. The name is left empty.
        QTest::newRow("misses, Quit menu item, class-D name") << "wResults2"
                                                              << "menu"
                                                              << "239.255.10.1"
                                                              << "239.255.10.1"
                                                              << "";
        QTest::newRow("perfect round, Quit menu item, negative hash") << "EndGame"
                                                                      << "menu"
                                                                      << "Musikklasse Süd"
                                                                      << "227.201.81.154"
                                                                      << "Ann, 3b";
    }

    void reportReachesTheGroup() {
        QFETCH(QString, which);
        QFETCH(QString, closeBy);
        QFETCH(QString, group);
        QFETCH(QString, address);
        QFETCH(QString, name);
        // Reporting is switched on and the group set before the window opens, so the close path
        // sees both.
        mGlobals::bScoreCollectorActive = true;
        mGlobals::sScoreCollectorProgID = group;
        // EndGame rows raise the score to 10; the wResults2 rows leave it as FinishedRound set it.
        if (which == QLatin1String("EndGame")) mGlobals::iScore = 10;
        // The collector binds and joins before the window opens, so a datagram sent during the
        // close cannot be missed.
        Collector collector{QHostAddress(address)};
        QVERIFY(collector.bound && collector.joined);
        // The name field is filled before the close, and the report must carry it as the line's
        // first field.
        const ResultsView view = openResults(which);
        view.name->setText(name);
        // The score part is read back from the window's own score line, so this row checks how the
        // report is put together, not the score wording.
        const QString expected = name + QStringLiteral(", Tonaric 5.1.1, ") + view.scoreLine->text() +
                                 QStringLiteral(
                                     ", Practice Sets: Key Signature Symbols Treble Clef Bass Clef Solfege "
                                     ", Your time was 1:05.,") +
                                 kDateLine;

        // Again and Quit press the window's buttons. "menu" goes through App::quit, the path the
        // Quit menu item takes.
        if (closeBy == QLatin1String("Again"))
            view.pressAgain();
        else if (closeBy == QLatin1String("Quit"))
            view.pressQuit();
        else
            App::quit();

        // The window must already be closed when the datagram is read, and nothingMore then
        // requires that exactly one report was sent.
        QVERIFY(!view.isOpen());
        const QNetworkDatagram datagram = collector.next();
        QVERIFY(datagram.isValid());
        QCOMPARE(reportLineOf(datagram, QHostAddress(address)), expected);
        QVERIFY(collector.nothingMore());
    }

    // Two windows closed one after the other must give two reports, in the order of closing.
    void everyCloseSendsOne() {
        mGlobals::bScoreCollectorActive = true;
        Collector collector{kGroupAddress};
        QVERIFY(collector.bound && collector.joined);
        ResultsView view = openResults(QStringLiteral("wResults2"));
        view.name->setText(QStringLiteral("first"));
        view.pressAgain();
        // Again must have brought back the set-up window before the second results window is
        // opened.
        QVERIFY(wDrillParam::openInstance());
        // A score equal to the round length makes EndGame the window for the second close.
        mGlobals::iScore = mGlobals::iTotalQuestions;
        view = openResults(QStringLiteral("EndGame"));
        view.name->setText(QStringLiteral("second"));
        App::quit();

        QStringList names;
        for (int i = 0; i < 2; ++i) {
            const QNetworkDatagram datagram = collector.next();
            QVERIFY(datagram.isValid());
            // Field 0 of the comma-separated line is the typed name.
            names.append(reportLineOf(datagram, kGroupAddress).section(u',', 0, 0));
        }
        QCOMPARE(names, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(collector.nothingMore());
    }

    // Binds the program's socket to the port that the collector already holds with sharing.
    // Success here shows that Bind shares the port as well.
    void bindSetsLoopbackAndHopsAndSharesThePort() {
        Collector collector{kGroupAddress};
        QVERIFY(collector.bound);
        myEasyUDPSocket socket;
        QSignalSpy errors(&socket, &EasyUDPSocket::Error);
        socket.Bind(kPort);
        QVERIFY(socket.isBound());
        QCOMPARE(socket.Port(), 5563);
        // The sending socket must receive its own group traffic, and RouterHops must be 255.
        QVERIFY(socket.SendToSelf());
        QCOMPARE(socket.RouterHops(), 255);
        socket.Register(kGroup);
        // A message sent between Register and Unregister must reach the collector byte for byte as
        // CreatePacket builds it.
        socket.SendMessageToGroup(kGroup, 510, QStringLiteral("line"));
        socket.Unregister(kGroup);
        // Binding, registering, sending and unregistering must together emit no Error.
        QCOMPARE(errors.count(), 0);
        const QNetworkDatagram datagram = collector.next();
        QCOMPARE(datagram.data(), EasyUDPSocket::CreatePacket(510, QStringLiteral("line")));
        QCOMPARE(datagram.destinationAddress(), kGroupAddress);
    }

    // The holder keeps the port exclusively, so the program's Bind must fail, and the later calls
    // must add no further Error.
    void bindFailureSendsNothing() {
        // A program that holds the port without sharing it.
        Collector holder{kGroupAddress, QAbstractSocket::DontShareAddress};
        QVERIFY(holder.bound && holder.joined);

        myEasyUDPSocket socket;
        QSignalSpy errors(&socket, &EasyUDPSocket::Error);
        socket.Bind(kPort);
        QVERIFY(!socket.isBound());
        // Exactly one Error comes from the failed bind. The count stays 1 after Register, send and
        // Unregister.
        QCOMPARE(errors.count(), 1);
        socket.Register(kGroup);
        socket.SendMessageToGroup(kGroup, 510, QStringLiteral("line"));
        socket.Unregister(kGroup);
        QCOMPARE(errors.count(), 1);

        // The message box is recorded from here on, so the empty check below covers only the close
        // of the results window.
        RecordingMessageBox messages;
        mGlobals::bScoreCollectorActive = true;
        const ResultsView view = openResults(QStringLiteral("wResults2"));
        view.name->setText(QStringLiteral("Ann"));
        view.pressQuit();
        QVERIFY(!view.isOpen());
        // A report that cannot be sent neither blocks the close nor shows a message.
        QVERIFY(messages.texts.isEmpty());
        QVERIFY(holder.nothingMore());

        // The holder does hear the group: a datagram sent there arrives.
        QUdpSocket other;
        // An unbound QUdpSocket binds an ephemeral port on its first write. This probe shows the
        // holder can hear the group, so the silence above means nothing was sent.
        other.writeDatagram("probe", kGroupAddress, kPort);
        QCOMPARE(holder.next().data(), QByteArray("probe"));
    }

private:
    std::unique_ptr<FinishedRound> round_;
};

// Without a route for multicast: joining and sending fail, and the close goes on without a word.
class NoRouteTest : public QObject {
    Q_OBJECT
private slots:
    void init() { round_ = std::make_unique<FinishedRound>(); }
    void cleanup() { round_.reset(); }

    // Without a multicast route, binding still works but joining the group fails with one Error.
    // The count is checked only right after Register.
    void closeCompletesSilently() {
        myEasyUDPSocket socket;
        QSignalSpy errors(&socket, &EasyUDPSocket::Error);
        socket.Bind(kPort);
        QVERIFY(socket.isBound());
        socket.Register(kGroup);
        QCOMPARE(errors.count(), 1);  // the join fails
        socket.SendMessageToGroup(kGroup, 510, QStringLiteral("line"));
        socket.Unregister(kGroup);

        // Reporting is on for this close; it must finish and show no message even though nothing
        // can reach the group.
        RecordingMessageBox messages;
        mGlobals::bScoreCollectorActive = true;
        const ResultsView view = openResults(QStringLiteral("EndGame"));
        view.name->setText(QStringLiteral("Ann"));
        view.pressQuit();
        QVERIFY(!view.isOpen());
        QVERIFY(messages.texts.isEmpty());
    }

private:
    std::unique_ptr<FinishedRound> round_;
};

int main(int argc, char* argv[]) {
    // Any interface other than loopback means the test is not in a private namespace. main then
    // prints SKIP and returns before any datagram is sent.
    const QString others = interfacesOtherThanLoopback();
    if (!others.isEmpty()) {
        std::printf("SKIP: not inside a private network namespace (interfaces %s); sending nothing\n",
                    qPrintable(others));
        // Returned before any test class is created or any socket is opened.
        return 77;
    }
    // Fixes the locale before the tests start, so the date at the end of each report matches
    // kDateLine.
    qputenv("LC_ALL", "en_US.UTF-8");
    if (hasMulticastRoute()) return runTests<GroupNetworkTest>(argc, argv);
    return runTests<NoRouteTest>(argc, argv);
}

#include "tst_results_network.moc"
