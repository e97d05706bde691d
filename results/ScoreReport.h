#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The one-line score report that a closing results window sends to the collector group.
namespace ScoreReport {

inline constexpr int32_t kPort = 5563;
inline constexpr int32_t kCommand = 510;

// The practice sets of the round (mGlobals' five flags), in their fixed order.
QStringList selectedPracticeSets();

// The report line before substitution. An empty time line means the round was not timed.
QString line(const QString& name, const QString& scoreLine, const QString& timeLine, const QString& dateLine);

// Where a finished (substituted) line goes.
class Sender {
public:
    virtual ~Sender() = default;
    virtual void send(const QString& group, const QString& line) = 0;
};

// Sends the line as one datagram to the group through a collector group socket that lives only for this call;
// every failure is silent.
void send(const QString& group, const QString& line);

// Replaces the network (tests record the reports instead); nullptr restores it.
void installSender(Sender* sender);

}  // namespace ScoreReport
