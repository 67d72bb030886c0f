#pragma once

#include "core/async/Clock.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QProcess;

namespace tuckbay {

// A command run every interval, holding while its last run exited with 0. The program is started with its
// arguments as they stand, never through a shell; its output goes nowhere, so that a flood of it costs
// nothing. A run that outlasts the time limit is killed; it, a program that cannot start and one that
// crashes count as not holding. A run never starts while another is running, and until the first run
// ends the command does not hold. Main thread only.
class CommandCondition final : public QObject {
    Q_OBJECT

public:
    static constexpr Clock::Seconds timeLimit { 2 };

    // The first run starts at once; the interval is at least RuleCondition's minimum.
    CommandCondition(QStringList command, Clock::Seconds interval, Clock& clock, QObject* parent = nullptr);
    ~CommandCondition() override;

    const QStringList& command() const { return m_command; }
    bool holds() const { return m_holds; }
    // Unless it is the same, the next run starts one new interval from now.
    void setInterval(Clock::Seconds interval);

signals:
    void holdsChanged();

private:
    void start();
    void finish(bool exitedWithZero);

    const QStringList m_command;
    Clock& m_clock;
    Clock::Seconds m_interval;
    std::unique_ptr<RepeatingTimer> m_repeat;
    std::unique_ptr<RepeatingTimer> m_deadline;
    QProcess* m_process = nullptr; // while a run lasts
    bool m_holds = false;
};

} // namespace tuckbay
