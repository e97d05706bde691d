/*
 * Builds the one-line score report from the practice-set flags and a results window's texts, and
 * sends it. send uses the Sender given to installSender when there is one. Otherwise it uses a
 * GroupSender, which opens a socket on kPort for the one message. The installed pointer lives in a
 * function-local static, so it holds from installSender until the next call.
 */
#include "results/ScoreReport.h"

#include "app/Product.h"
#include "app/mGlobals.h"
#include "results/EasyUDPSocket.h"

namespace ScoreReport {
namespace {

class GroupSender final : public Sender {
public:
    void send(const QString& group, const QString& line) override {
        // Each report binds, joins the group, sends and leaves again, in that order, on a socket
        // that goes with the call.
        myEasyUDPSocket socket;
        socket.Bind(kPort);
        socket.setSendToSelf(true);
        socket.Register(group);
        socket.SendMessageToGroup(group, kCommand, line);
        socket.Unregister(group);
    }
};

Sender*& installed() {
    // Null until installSender sets it.
    static Sender* sender = nullptr;
    return sender;
}

}  // namespace

QStringList selectedPracticeSets() {
    QStringList sets;
    const std::pair<bool, const char*> all[] = {{mGlobals::bKeySignature, "Key Signature"},
                                                {mGlobals::bSymbols, "Symbols"},
                                                {mGlobals::bTrebleClef, "Treble Clef"},
                                                {mGlobals::bBassClef, "Bass Clef"},
                                                {mGlobals::bSolfege, "Solfege"}};
    for (const auto& [selected, name] : all)
        if (selected) sets.append(QString::fromLatin1(name));
    return sets;
}

QString line(const QString& name, const QString& scoreLine, const QString& timeLine,
             const QString& dateLine) {
    const QStringList sets = selectedPracticeSets();
    // With one set and no time: "Ann, <name> <version>, You scored 10 out of 10 questions.,
    // Practice Set: Bass Clef ,<date>". The date follows its comma with no space.
    QString report = name + QStringLiteral(", ") + Product::kName + u' ' + Product::kVersion +
                     QStringLiteral(", ") + scoreLine;
    report += sets.size() == 1 ? QStringLiteral(", Practice Set: ") : QStringLiteral(", Practice Sets: ");
    // Each name keeps its trailing space and no comma stands between them, as the collector reads them.
    for (const QString& set : sets) report += set + u' ';
    if (!timeLine.isEmpty()) report += QStringLiteral(", ") + timeLine;
    return report + u',' + dateLine;
}

void send(const QString& group, const QString& line) {
    if (Sender* sender = installed()) {
        sender->send(group, line);
        return;
    }
    // No sender installed: a fresh GroupSender for this line only.
    GroupSender network;
    network.send(group, line);
}

void installSender(Sender* sender) {
    installed() = sender;
}

}  // namespace ScoreReport
