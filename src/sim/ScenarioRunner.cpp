/*
 * Plays a scenario's steps against a simulated platform on virtual time and gathers what came of
 * them into one JSON object. prepare() comes first: it settles the data folder, writes the layout
 * file and then starts Tuckbay with that file's path. Each step is dispatched by its type to the
 * desktop, the input events, the hot keys, the permissions, the clock or the Tuckbay driver, and
 * the task runner is drained before the next step. Snapshots collect in a member along the way;
 * output() adds them to the state it reads at the moment of the call.
 */
#include "sim/ScenarioRunner.h"

#include "core/common/PrivateFolder.h"
#include "core/storage/ShelfStore.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tuckbay::sim {

namespace {

    // Keeps the fraction: a duration of 1500 milliseconds comes out as 1.5.
    double seconds(Clock::Duration duration)
    {
        return std::chrono::duration<double>(duration).count();
    }

    // Inherits from every lambda passed in and joins their call operators into one overload set,
    // so that std::visit picks the handler by the step's type.
    template <class... Visitors> struct Overloaded : Visitors... {
        using Visitors::operator()...;
    };
    // C++20's aggregate deduction makes this guide redundant, but clang 14 does not implement it yet.
    template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

} // namespace

ScenarioRunner::ScenarioRunner(const Scenario& scenario, const QString& dataDir, TuckbayStarter startTuckbay)
    : m_scenario(scenario)
    , m_dataDir(dataDir)
    , m_startTuckbay(std::move(startTuckbay))
{
}

ScenarioRunner::~ScenarioRunner()
{
    // A discovery may still run on a worker, reading Tuckbay's services and the desktop, and the task
    // awaiting it would resume into a Tuckbay that is gone: both end first. What then waits on the
    // clock ends with it, unwound without running on.
    m_tasks.runReadyTasks();
}

QString ScenarioRunner::layoutFilePath() const
{
    return ShelfStore::layoutPathIn(m_dataDir);
}

bool ScenarioRunner::prepare()
{
    // layoutFilePath() is built from m_dataDir, so the folder has to be settled before the path is
    // first asked for.
    if (m_dataDir.isEmpty()) {
        m_temporaryDir = std::make_unique<QTemporaryDir>();
        if (!m_temporaryDir->isValid()) {
            m_error = QStringLiteral("cannot make a temporary folder: ") + m_temporaryDir->errorString();
            return false;
        }
        // The QTemporaryDir stays a member because it deletes its folder when destroyed: the files
        // last as long as the runner.
        m_dataDir = m_temporaryDir->path();
    }
    // Makes the folder that holds the layout file, taken from that file's path, while the message
    // names the data folder.
    if (const auto problem = makePrivateFolder(QFileInfo(layoutFilePath()).path())) {
        m_error = QStringLiteral("cannot make the data folder %1: %2").arg(m_dataDir, *problem);
        return false;
    }
    // A scenario without layout contents writes nothing, so a layout already in a given data
    // folder stays as it was.
    if (const std::optional<QByteArray> contents = m_scenario.layoutFileContents()) {
        QSaveFile file(layoutFilePath());
        // QSaveFile puts the new file in place at commit(), so a failed open or a short write
        // leaves an earlier layout untouched.
        if (!file.open(QIODevice::WriteOnly) || file.write(*contents) != contents->size() || !file.commit()) {
            m_error = QStringLiteral("cannot write %1: %2").arg(layoutFilePath(), file.errorString());
            return false;
        }
    }
    // Comes after the layout file is written, since Tuckbay gets its path here. Without a starter
    // m_tuckbay stays null, which runStep() and output() check for.
    if (m_startTuckbay)
        m_tuckbay = m_startTuckbay(m_platform, m_tasks, layoutFilePath());
    m_tasks.runReadyTasks();
    return true;
}

void ScenarioRunner::post(MouseEventType type, QPointF at, quint64 flags)
{
    const bool right = type == MouseEventType::rightMouseDown || type == MouseEventType::rightMouseUp;
    m_platform.hidEvents().post({ type, at, right ? MouseButton::right : MouseButton::left, flags });
}

void ScenarioRunner::runStep(const Step& step)
{
    // There is no catch-all handler, so a step type added to the variant without one here does not
    // compile.
    std::visit(
        Overloaded {
            [&](const step::Wait& wait) { m_clock.advance(Clock::Seconds(wait.seconds)); },
            [&](const step::Snapshot& snapshot) {
                // Taken at this moment of the run; a later snapshot with the same label replaces
                // this one.
                m_snapshots.insert(snapshot.label, m_platform.desktop().menuBarJson());
            },
            [&](const step::Launch& launch) { m_platform.desktop().launch(launch.pid); },
            [&](const step::Quit& quit) { m_platform.desktop().quit(quit.pid); },
            [&](const step::Grant& grant) { m_platform.permissions().setGranted(grant.permission, true); },
            [&](const step::Revoke& revoke) {
                m_platform.permissions().setGranted(revoke.permission, false);
            },
            [&](const step::Click& click) {
                const quint64 flags = click.command ? commandEventFlag : 0;
                const bool left = click.button == MouseButton::left;
                // Press and release share the point and the flags, and the task runner is not
                // drained between them: tasks the press makes ready wait until the whole click is
                // done.
                post(left ? MouseEventType::leftMouseDown : MouseEventType::rightMouseDown, click.at, flags);
                post(left ? MouseEventType::leftMouseUp : MouseEventType::rightMouseUp, click.at, flags);
            },
            [&](const step::CommandDrag& drag) {
                m_platform.hidEvents().postCommandDrag(drag.from, drag.to);
            },
            [&](const step::CommandDragItem& drag) {
                // An item out of sight cannot be grabbed, nor dropped next to: the hand finds nothing there.
                if (const auto points = m_platform.desktop().commandDragPoints(drag.item, drag.before))
                    m_platform.hidEvents().postCommandDrag(points->first, points->second);
                else
                    qWarning("commandDragItem: %s or where it should go is not in the menu bar",
                        qPrintable(drag.item));
            },
            [&](const step::MovePointer& move) { m_platform.hidEvents().movePointer(move.to); },
            [&](const step::Scroll& scroll) { m_platform.hidEvents().scroll(scroll.at, scroll.deltaY); },
            [&](const step::CloseMenu&) {
                if (!m_platform.desktop().isMenuOpen())
                    qWarning("closeMenu: no status item's menu is open");
                // The warning does not stop the step: this is called either way.
                m_platform.desktop().closeMenu();
            },
            [&](const step::PressHotkey& press) { m_platform.hotKeys().press(press.keys); },
            [&](const step::SetBattery& battery) { m_platform.desktop().setBattery(battery.battery); },
            [&](const step::SetNetworkInterface& interface) {
                m_platform.desktop().setNetworkInterfaceUp(interface.name, interface.up);
            },
            [&](const step::SetFocus& focus) { m_platform.desktop().setFocusMode(focus.mode); },
            [&](const step::ActivateApp& activate) {
                // Without a pid the step activates the application that is in front already.
                m_platform.desktop().activate(
                    activate.pid.value_or(m_platform.desktop().frontApplicationPid()));
            },
            // The desktop's own tests run without Tuckbay, and so without these steps.
            [&](const step::Tuckbay& action) {
                if (m_tuckbay)
                    m_tuckbay->perform(action);
            },
        },
        step);
    // Runs what the step made ready, so that the next step or output() meets its effects.
    m_tasks.runReadyTasks();
}

// Expects prepare() to have succeeded: it neither calls it nor looks at error(), and without it
// the Tuckbay steps do nothing.
void ScenarioRunner::runAll()
{
    for (const Step& step : m_scenario.steps)
        runStep(step);
}

QJsonObject ScenarioRunner::output()
{
    const QPointF cursor = m_platform.desktop().cursor();
    QJsonObject output {
        { QStringLiteral("time"), seconds(m_clock.now()) },
        { QStringLiteral("menuBar"), m_platform.desktop().menuBarJson() },
        { QStringLiteral("events"), m_platform.events().events() },
        { QStringLiteral("cursor"), QJsonArray { cursor.x(), cursor.y() } },
        { QStringLiteral("snapshots"), m_snapshots },
    };
    if (m_tuckbay)
        m_tuckbay->writeOutput(output);
    return output;
}

} // namespace tuckbay::sim
