#include "core/rules/CommandCondition.h"

#include "core/models/ItemRule.h"

#include <QProcess>

namespace tuckbay {

namespace {

    Clock::Seconds atLeastTheMinimum(Clock::Seconds interval)
    {
        return std::max(interval, Clock::Seconds(RuleCondition::minimumCommandIntervalSeconds));
    }

} // namespace

CommandCondition::CommandCondition(
    QStringList command, Clock::Seconds interval, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_command(std::move(command))
    , m_clock(clock)
    , m_interval(atLeastTheMinimum(interval))
    , m_repeat(clock.startRepeating(m_interval, [this] { start(); }))
{
    start();
}

// A run still going is killed: a killed process ends at once, so waiting for it costs nothing.
CommandCondition::~CommandCondition()
{
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished();
}

void CommandCondition::setInterval(Clock::Seconds interval)
{
    if (atLeastTheMinimum(interval) == m_interval)
        return;
    m_interval = atLeastTheMinimum(interval);
    m_repeat = m_clock.startRepeating(m_interval, [this] { start(); });
}

void CommandCondition::start()
{
    if (m_process || m_command.isEmpty())
        return;
    m_process = new QProcess(this);
    m_process->setProgram(m_command.front());
    m_process->setArguments(m_command.mid(1));
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit && exitCode == 0);
    });
    // A program that cannot start never finishes.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    m_deadline = m_clock.startRepeating(timeLimit, [this] {
        m_deadline.reset();
        m_process->kill();
    });
    m_process->start();
}

void CommandCondition::finish(bool exitedWithZero)
{
    // The deadline is gone once it has killed the run: a run that exited with 0 as it was killed still
    // took too long.
    const bool holds = exitedWithZero && m_deadline;
    m_deadline.reset();
    std::exchange(m_process, nullptr)->deleteLater();
    if (std::exchange(m_holds, holds) != holds)
        emit holdsChanged();
}

} // namespace tuckbay
