/*
 * Answers the menu bar engine's calls from fields the test fills in, and notes what was asked in
 * lists the test reads afterwards. QCoro tasks start running when called, and each method here
 * writes its notes before it first waits, so a request is on record while its answer is still
 * pending on the clock. Answers are read after the wait, so a test can change them in between.
 */
#include "support/RecordingMenuBarController.h"

#include "core/models/RawValueEnum.h"

namespace tuckbay {

namespace {

    // A QSet has no fixed order, so the ids are sorted to give the same line in every run: the set
    // {b, a} becomes "a,b", and an empty set an empty string.
    QString sortedList(const QSet<QString>& ids)
    {
        QStringList sorted(ids.cbegin(), ids.cend());
        sorted.sort();
        return sorted.join(u',');
    }

} // namespace

QCoro::Task<QList<LiveMenuBarItem>> RecordingMenuBarController::discoverItems(bool includeSystemItems)
{
    calls << QStringLiteral("discover");
    discoveries << includeSystemItems;
    if (slowDiscovery)
        co_await m_clock.sleep(Clock::Seconds(1));
    co_return QList<LiveMenuBarItem>(discovered);
}

// Hands the items back as they came, so icons change only in the count.
QCoro::Task<QList<LiveMenuBarItem>> RecordingMenuBarController::refreshIcons(QList<LiveMenuBarItem> items)
{
    ++iconRefreshes;
    co_return items;
}

std::optional<QImage> RecordingMenuBarController::cachedIcon(const QString&) const
{
    return std::nullopt;
}

QCoro::Task<bool> RecordingMenuBarController::triggerItem(LiveMenuBarItem item, bool secondaryClick)
{
    calls << QStringLiteral("trigger ") + item.id();
    recordTrigger(item, secondaryClick);
    co_return bool(triggers);
}

QCoro::Task<bool> RecordingMenuBarController::triggerHiddenItem(
    LiveMenuBarItem item, bool secondaryClick, MenuBarHidingStrategy strategy, bool hasHiddenItems)
{
    calls << QStringLiteral("triggerHidden %1 %2 hasHidden=%3")
                 .arg(item.id(), rawValue(strategy))
                 .arg(hasHiddenItems);
    recordTrigger(item, secondaryClick);
    co_return bool(triggers);
}

// Both kinds of trigger end here, so the two lists grow together and entry n of one belongs to
// entry n of the other.
void RecordingMenuBarController::recordTrigger(const LiveMenuBarItem& item, bool secondaryClick)
{
    triggered << item.id() + (secondaryClick ? QStringLiteral(" secondary") : QString());
    triggeredFrames << item.frame;
}

QCoro::Task<bool> RecordingMenuBarController::applyVisibility(BarLayout layout, QList<LiveMenuBarItem>,
    MenuBarHidingStrategy strategy, TriggerFrameSource, QSet<QString> extraAllowedBundleIDs)
{
    // Items shown for now are written only when there are some, so that the plain layouts read as before.
    const QString forNow = layout.shownForNow.isEmpty()
        ? QString()
        : QStringLiteral(" forNow=%1").arg(sortedList(layout.shownForNow));
    // `forNow` brings its own leading space, which is why %2 and %3 touch. With a and b arranged,
    // d and c hidden and nothing else, the line ends "visible=a,b hidden=c,d extra=".
    calls << QStringLiteral("apply %1 visible=%2%3 hidden=%4 extra=%5")
                 .arg(rawValue(strategy), layout.arranged.join(u','), forNow, sortedList(layout.hidden),
                     sortedList(extraAllowedBundleIDs));
    applied << strategy;
    co_await m_clock.sleep(applyTakes);
    // The flag answers one apply and is then cleared. It is taken after the wait, so of two
    // overlapping applies the first to finish gets it.
    co_return std::exchange(endsAllowlist, false);
}

// Filters the bar and not `ids`, so the bar's order wins and ids missing from it drop out: a bar
// of c, b, a asked for a, b, x gives b, a.
QStringList RecordingMenuBarController::barOrder(const QStringList& ids, const QList<LiveMenuBarItem>&) const
{
    QStringList order = bar;
    order.removeIf([&](const QString& id) { return !ids.contains(id); });
    return order;
}

QCoro::Task<TriggerPlace> RecordingMenuBarController::keepTriggerInSight(TriggerFrameSource)
{
    co_return TriggerPlace(triggerPlace);
}

void RecordingMenuBarController::configureBarrierItem()
{
    calls << QStringLiteral("configureBarrier");
}

void RecordingMenuBarController::tearDownHiding()
{
    calls << QStringLiteral("tearDown");
}

QCoro::Task<MenuBarDiagnosticReport> RecordingMenuBarController::generateDiagnostics(bool)
{
    co_return MenuBarDiagnosticReport(diagnostics);
}

} // namespace tuckbay
