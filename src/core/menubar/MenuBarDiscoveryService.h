#pragma once

#include "core/menubar/MenuBarDiagnosticReport.h"
#include "core/menubar/MenuBarSpace.h"
#include "core/models/MenuBarItem.h"
#include "core/platform/Workspace.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <vector>

namespace tuckbay {

class Accessibility;
class Permissions;
class Screens;

// Finds the status items other applications show in the menu bar, through their accessibility trees.
// Every operation is synchronous and may block while applications answer, so callers run it on a
// worker thread; the ports it uses answer from any thread, and the service keeps no state of its own.
class MenuBarDiscoveryService final {
public:
    MenuBarDiscoveryService(
        Accessibility& accessibility, Permissions& permissions, Workspace& workspace, Screens& screens);

    // Bundle identifiers of operating-system components whose items count as system items.
    static const QSet<QString>& systemBundleIDs();

    // What stands for each running application's bundle identifier in its items' identities, by pid:
    // its own, or a substitute for an application without one, cut to longestIdentifier.
    static QHash<qint32, QString> applicationIdentities(const QList<RunningApplication>& applications);
    // The keys of one application's items, in their order, each made unique within the application: the
    // first item with a key keeps it; a repeat takes the next "#n" that no item of the application has, so
    // that a key which itself reads "x#1" is never shared.
    static QStringList uniqueItemKeys(const QStringList& keys);

    // Every other application's items, ordered left to right as they sit in the menu bar, each marked
    // with whether the menu bar shows it where it sits.
    QList<LiveMenuBarItem> discoverLiveItems(bool includeSystemItems) const;
    // One application's items in its own order, system items included; the own process is not excluded.
    QList<LiveMenuBarItem> discoverLiveItemsOfApplication(qint32 pid) const;
    // What support needs to see why items are or are not found.
    MenuBarDiagnosticReport buildDiagnostics(bool includeSystemItems) const;

private:
    // The items of one running application, in its own order, unsorted. `bundleIdentifier` is its own or
    // what stands for it.
    QList<LiveMenuBarItem> discoverItems(const RunningApplication& application,
        const QString& bundleIdentifier, bool includeSystemItems, const MenuBarSpace& space) const;
    QString resolveAppName(const RunningApplication& application) const;
    std::vector<AXElement> extraMenuBarItems(qint32 pid) const;
    // Trimmed and cut to `longest` (core/common/BoundedText.h); none when empty.
    std::optional<QString> copyStringAttribute(
        const AXElement& element, const QString& attribute, qsizetype longest) const;
    static std::optional<QString> bestSubItemLabel(const std::optional<QString>& title,
        const std::optional<QString>& description, const QString& appName);
    std::optional<QImage> appFallbackIcon(const RunningApplication& application) const;

    Accessibility& m_accessibility;
    Permissions& m_permissions;
    Workspace& m_workspace;
    Screens& m_screens;
};

} // namespace tuckbay
