#pragma once

#include "core/async/Cancellation.h"
#include "core/async/Clock.h"
#include "core/menubar/BarLayout.h"
#include "core/menubar/HidingStatus.h"
#include "core/menubar/NativeMacOS27HidingBridge.h"
#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/platform/PlatformPorts.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <functional>
#include <memory>

namespace tuckbay {

class StatusItem;

// Where Tuckbay's own status item is now: each drag across it moves it, so it is asked again.
using TriggerFrameSource = std::function<std::optional<QRectF>()>;

// Where keeping Tuckbay's own status item in sight left it.
enum class TriggerPlace { inSight, movedIntoSight, outOfSight };

class MenuBarSpace;

// Keeps only the Always Visible shelf's items in the real menu bar, by the system's allowlist, by a
// barrier status item that pushes hidden items off the left edge, or not at all; and reveals a hidden
// item for a moment so that it can open its menu. Main thread only; its tasks suspend during pauses,
// so other main-thread work interleaves.
class MenuBarHidingEngine final : public HidingStatus {
    Q_OBJECT

public:
    explicit MenuBarHidingEngine(const PlatformPorts& ports, QObject* parent = nullptr);
    ~MenuBarHidingEngine() override;

    NativeMacOS27HidingBridge& nativeBridge() { return *m_nativeBridge; }

    QString desktopName() const override;
    QList<MenuBarHidingStrategy> strategies() const override;
    QString strategyName(MenuBarHidingStrategy strategy) const override;
    QString strategySubtitle(MenuBarHidingStrategy strategy) const override;
    QString statusSummary() const override;
    bool requiresMoveToApplications() const override;
    QString statusMessage() const override;
    // The raw identifiers of the live items that the allowlist in force keeps out of the menu bar whatever
    // their shelf: their application has no bundle identifier to allow. Empty while nothing is hidden.
    const QSet<QString>& itemsOutsideAllowlist() const { return m_itemsOutsideAllowlist; }
    // The raw identifiers of the Always Visible items that would not move to their place in the shelf's
    // order during the latest apply; the others stand in that order around them.
    const QSet<QString>& itemsOutOfOrder() const { return m_itemsOutOfOrder; }
    // Those of these items the menu bar shows, left to right, as their elements say now.
    QStringList barOrder(const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const;

    void configureBarrierItem();
    void tearDown();

    // The arguments are taken by value: callers may move on before the task ends. The arranged items
    // come in the Always Visible shelf's order, which those the menu bar shows are then put in, under every
    // strategy; items shown for now are let in and left where they land. A newer apply takes over from one
    // still arranging items. True when it ended an allowlist, whose items are then back in the menu bar, some
    // of them never discovered.
    QCoro::Task<bool> applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
        MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame, QSet<QString> extraAllowedBundleIDs);
    QCoro::Task<bool> withTemporarilyRevealedItem(QString bundleID, MenuBarHidingStrategy strategy,
        bool hasHiddenItems, std::function<QCoro::Task<bool>()> perform);
    // Whether a full menu bar can be made to show that application's items for a moment, whatever the
    // strategy: by the system's allowlist leaving out every other application.
    bool canMakeRoomFor(const QString& bundleID) const;
    // Like a reveal, for an item the layout lets into the menu bar but a full bar leaves out: every other
    // application is left out until the restore, which returns to what the latest apply asked.
    QCoro::Task<bool> withRoomForItem(QString bundleID, std::function<QCoro::Task<bool>()> perform);
    // Moves Tuckbay's own status item to the right end of the menu bar when it is out of sight there,
    // leaving other items out for a moment if that is what it takes to grab it.
    QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource triggerFrame);

    // Until the other applications' items are back after a moment that left them out, so that a
    // discovery sees the whole menu bar.
    QCoro::Task<> untilOthersAreBack();

signals:
    void itemsOutsideAllowlistChanged();
    void othersLetBackIn();

private:
    // A collapsed barrier takes no room; an expanded one pushes whatever sits left of it off the bar.
    enum class Barrier { collapsed, expanded };

    struct Drag {
        QString itemID;
        QString bundleID;
        bool inSight; // where it can be grabbed
        bool movesRight; // a visible item, to the right of the barrier
        QRectF frame;
        QPointF from;
        QPointF to;
    };

    // An item the menu bar shows, where it is now.
    struct Placed {
        QString id;
        QRectF frame;
    };

    QCoro::Task<bool> applyStrategy(QSet<QString> visibleIDs, QSet<QString> hiddenIDs,
        QList<LiveMenuBarItem> liveItems, MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame,
        QSet<QString> extraAllowedBundleIDs, quint64 apply);
    QCoro::Task<> arrangeOrder(QStringList visibleIDs, QList<LiveMenuBarItem> liveItems, quint64 apply);
    QList<Placed> placesInSight(const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const;
    double itemGap(const QList<LiveMenuBarItem>& liveItems) const;
    // Where an item is dropped to land next to the anchor.
    static QPointF orderingDrop(const QRectF& item, const QRectF& anchor, bool before, double gap);
    void setItemsOutOfOrder(const QList<LiveMenuBarItem>& items);
    // What the strategy in force does, without the items out of order.
    QString strategySummary() const;
    void setBarrier(Barrier barrier);
    void setCurrentStrategy(MenuBarHidingStrategy strategy);
    QSet<QString> runningBundleIDs() const;
    void applyAllowlist(const QSet<QString>& visibleIDs, const QList<LiveMenuBarItem>& liveItems,
        const QSet<QString>& extraAllowedBundleIDs);
    void setItemsOutsideAllowlist(const QList<LiveMenuBarItem>& items);
    // Tells observers when the summary reads differently from what they were last told.
    void reportStatusSummary();
    // Passes on what the bridge says: its message, whether it waits for the move, and the summary.
    void reportBridgeStatus();
    QCoro::Task<bool> endAllowlist();
    QCoro::Task<> arrangeAroundBarrier(QSet<QString> visibleIDs, QSet<QString> hiddenIDs,
        QList<LiveMenuBarItem> liveItems, TriggerFrameSource triggerFrame, quint64 apply);
    std::optional<Drag> nextMisplacedItem(const QSet<QString>& visibleIDs, const QSet<QString>& hiddenIDs,
        const QList<LiveMenuBarItem>& liveItems, const TriggerFrameSource& triggerFrame,
        const QSet<QString>& tried) const;
    std::optional<Drag> clearingDrag(
        const Drag& stuck, const QList<LiveMenuBarItem>& liveItems, const QSet<QString>& tried) const;
    // Where a hidden item is dropped to land left of the barrier: x, or the left end.
    static QPointF hiddenDrop(double x, const QRectF& item, const MenuBarSpace& space, double y);
    void performCommandDrag(QPointF from, QPointF to);
    bool isRestorePending() const;
    // What the latest apply asked of the allowlist and the barrier, after a reveal changed them.
    void restoreLatestApply();
    // An allowlist of these applications alone for a moment, and the end of it.
    void leaveOthersOut(const QSet<QString>& letThrough);
    void letOthersBackIn();
    void setOthersLeftOut(bool leftOut);
    bool canLeaveItemsOut() const;
    MenuBarSpace menuBarSpace() const;
    bool isLeftOfBarrier(const QRectF& frame) const;
    // Collapses a barrier that pushes the trigger out, then leaves other items out while it is still out
    // of sight; true when anything changed, which restoreLatestApply() undoes.
    QCoro::Task<bool> makeRoomForTrigger(TriggerFrameSource triggerFrame, const MenuBarSpace& space);
    double expandedBarrierLength() const;
    // Of restoreLatestApply(), after that long.
    void scheduleRestore(Clock::Seconds after);

    PlatformPorts m_ports;
    NativeMacOS27HidingBridge* m_nativeBridge;
    std::unique_ptr<StatusItem> m_barrierItem;
    Barrier m_barrier = Barrier::collapsed;
    // What the latest spacer apply asked of the barrier; a reveal's restore returns to it.
    Barrier m_barrierWanted = Barrier::collapsed;
    quint64 m_latestApply = 0;
    QSet<QString> m_currentVisibleBundleIDs;
    // Whether the latest allowlist apply had anything to hide; a reveal's restore returns to it.
    bool m_allowlistWanted = false;
    MenuBarHidingStrategy m_currentStrategy = MenuBarHidingStrategy::nativeMacOS27;
    QSet<QString> m_itemsOutsideAllowlist;
    QStringList m_appsOutsideAllowlist; // their names, for the summary
    QSet<QString> m_itemsOutOfOrder;
    QStringList m_appsOutOfOrder; // their names, for the summary
    QString m_reportedStatusSummary;
    bool m_reportedRequiresMove = false;
    bool m_othersLeftOut = false;
    std::optional<Cancellation> m_temporaryRevealTask;
};

} // namespace tuckbay
