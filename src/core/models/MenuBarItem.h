#pragma once

#include "core/models/ItemRule.h"
#include "core/models/KeyCombination.h"
#include "core/platform/AXElement.h"

#include <QHashFunctions>
#include <QImage>
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

namespace tuckbay {

// How tables of raw identifiers hash them. A fixed seed: the order of a table must not change from one run
// to the next.
inline std::size_t rawIDHash(QStringView rawID)
{
    return qHash(rawID, 0);
}

// Identifies one status item of one application across runs.
class StableItemID {
public:
    StableItemID()
        : StableItemID(QString(), QString())
    {
    }
    StableItemID(QString bundleIdentifier, QString itemKey);

    const QString& bundleIdentifier() const { return m_bundleIdentifier; }
    const QString& itemKey() const { return m_itemKey; }
    // The raw identifier names an item everywhere; it is only built and compared, never split. Built once:
    // every listing, reconciliation and layout sync asks each item for it.
    const QString& rawValue() const { return m_rawValue; }
    const QString& description() const { return m_rawValue; }
    // rawIDHash() of the raw identifier, for finding items among many without reading their text.
    std::size_t rawHash() const { return m_rawHash; }

    QJsonObject toJson() const;
    static std::optional<StableItemID> fromJson(const QJsonValue& value);

    friend bool operator==(const StableItemID& a, const StableItemID& b)
    {
        return a.m_bundleIdentifier == b.m_bundleIdentifier && a.m_itemKey == b.m_itemKey;
    }

private:
    QString m_bundleIdentifier;
    QString m_itemKey;
    QString m_rawValue;
    std::size_t m_rawHash;
};

// Where one item lives, saved between runs.
struct SavedItemAssignment {
    StableItemID id;
    QString shelfID;
    qint64 sortOrder = 0; // smaller comes first; not necessarily contiguous
    std::optional<QString> customAlias;
    QString lastKnownAppName; // shows the item while it is offline
    QString bundleIdentifier; // finds the running application of an item discovery did not report
    std::optional<ItemRule> rule; // shows the item in the menu bar while it holds, whatever its shelf
    std::optional<KeyCombination> hotkey; // opens the item's menu
    bool alwaysHidden = false; // never in the menu bar, not even during a reveal or by a rule

    QJsonObject toJson() const;
    static std::optional<SavedItemAssignment> fromJson(const QJsonValue& value);

    friend bool operator==(const SavedItemAssignment&, const SavedItemAssignment&) = default;
};

// Lets item copies share one live accessibility element and keeps it alive while any copy does.
class AXElementBox final {
public:
    explicit AXElementBox(AXElement element)
        : element(std::move(element))
    {
    }

    const AXElement element;
};

// One status item found in the running menu bar, or an offline entry made from a saved assignment.
// It has an identity but no equality of its own.
struct LiveMenuBarItem {
    StableItemID stableID;
    qint32 pid = 0; // 0 for an offline item
    QString bundleIdentifier;
    QString appName;
    std::optional<QString> axTitle;
    std::optional<QString> axDescription;
    QRectF frame; // global, top-left origin, y down; zero for an offline item
    bool isSystemItem = false;
    int itemIndexInApp = 0;
    std::shared_ptr<const AXElementBox> axElementBox;
    std::optional<QImage> icon;
    bool isOnline = false;
    // Discovery found it where the menu bar shows it: not pushed off the display, under the app menus or
    // under the camera housing. False for an item discovery did not find.
    bool isShownInMenuBar = false;

    const QString& id() const { return stableID.rawValue(); }
    // Discovery found it, and where the menu bar does not show it.
    bool isCrowdedOut() const { return isOnline && frame.width() > 0 && !isShownInMenuBar; }
    // The trimmed alias when it leaves anything, else the application name.
    QString displayName(const std::optional<QString>& alias) const;
};

} // namespace tuckbay
