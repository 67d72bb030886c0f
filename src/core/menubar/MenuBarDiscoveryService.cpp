/*
 * Finds other applications' status items by asking each running process for its accessibility
 * extras menu bar, and turns every child element into a LiveMenuBarItem. A scan first settles one
 * identity per application from the whole process list and reads the menu bar's space once;
 * discoverItems() then names, keys and measures the items of one application at a time. The full
 * scan sorts the result, the scan of a single application keeps that application's order. Without
 * the accessibility permission both return an empty list, which the diagnostics explain.
 */
#include "core/menubar/MenuBarDiscoveryService.h"

#include "core/common/BoundedText.h"
#include "core/menubar/ElementFrame.h"
#include "core/menubar/IconPointSize.h"
#include "core/platform/Accessibility.h"
#include "core/platform/Permissions.h"
#include "core/platform/Screens.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace tuckbay {

using namespace std::chrono_literals;

namespace {

    constexpr auto applicationMessagingTimeout = 250ms;
    // A label of up to 24 characters stays whole. One of 25 becomes its first 22 and an ellipsis,
    // so the limit for cutting must not drop below the number of characters kept.
    constexpr int longestWholeLabel = 24;
    constexpr int keptLabelCharacters = 22;
    constexpr double fallbackIconPoints = 20;
    constexpr double orderingTolerance = 2;

    bool isPresent(const std::optional<QString>& text)
    {
        return text && !text->isEmpty();
    }

    // What an application without a bundle identifier goes by: its name, which outlives the process so that
    // saved layouts find its items again, or its pid when it has none.
    QString substituteIdentifier(const RunningApplication& application)
    {
        // A tool named Foo becomes "pid.Foo"; a nameless process 412 becomes "pid.412". The result
        // may still clash with another application's, which applicationIdentities() resolves.
        if (isPresent(application.localizedName))
            return QStringLiteral("pid.") + boundedText(*application.localizedName, longestName);
        return QStringLiteral("pid.") + QString::number(application.processIdentifier);
    }

    // The prefixes also catch longer identifiers that begin with them. A substitute identifier
    // starts with "pid.", so an application without a bundle identifier never counts as a system
    // one.
    bool isSystemBundle(const QString& bundleIdentifier)
    {
        return MenuBarDiscoveryService::systemBundleIDs().contains(bundleIdentifier)
            || bundleIdentifier.startsWith(QStringLiteral("com.apple.system"))
            || bundleIdentifier.startsWith(QStringLiteral("com.apple.controlcenter"));
    }

    // Counted in user-perceived characters, so that a cut never splits an emoji or a letter from its
    // combining marks.
    QString shortenedLabel(const QString& label)
    {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, label);
        qsizetype cut = 0;
        int count = 0;
        // The cut is noted when the 22nd character ends, but used only once a 25th turns up. A
        // label of 24 characters runs out of boundaries first and is returned untouched.
        while (graphemes.toNextBoundary() != -1) {
            ++count;
            if (count == keptLabelCharacters)
                cut = graphemes.position();
            if (count > longestWholeLabel)
                return label.left(cut) + QStringLiteral("…");
        }
        return label;
    }

    std::optional<QString> stringValue(const QVariantMap& info, const QString& key)
    {
        // A missing key gives an invalid variant, and a number or list has another type; both
        // count as no value instead of being converted to text.
        const QVariant value = info.value(key);
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    }

    // The name the bundle gives itself, else its file name; nothing when even that is empty.
    std::optional<QString> bundleName(Workspace& workspace, const QString& bundlePath)
    {
        if (const std::optional<QVariantMap> info = workspace.bundleInfoDictionary(bundlePath)) {
            // CFBundleName is consulted only when there is no display name of type string. A name
            // that is empty leads on to the file name.
            std::optional<QString> name = stringValue(*info, QStringLiteral("CFBundleDisplayName"));
            if (!name)
                name = stringValue(*info, QStringLiteral("CFBundleName"));
            if (isPresent(name))
                return name;
        }
        // Cleaning the path drops a trailing slash, after which the file name would otherwise be
        // empty. Only the last suffix goes: "/Applications/My.Tool.app/" gives "My.Tool".
        const QString fileName = QFileInfo(QDir::cleanPath(bundlePath)).completeBaseName();
        if (fileName.isEmpty())
            return std::nullopt;
        return fileName;
    }

    // Items more than the tolerance apart go by position; closer ones, and those without a width, by
    // name. That rule is not transitive for three items close together.
    bool comesBefore(const LiveMenuBarItem& a, const LiveMenuBarItem& b, const QCollator& names)
    {
        // Take items C, B and A at x = 100, 101.5 and 103. C precedes A by position, being 3
        // apart, yet A precedes B and B precedes C by name, so the three form a circle.
        const bool bothHaveWidth = a.frame.width() > 0 && b.frame.width() > 0;
        if (bothHaveWidth && std::abs(a.frame.x() - b.frame.x()) > orderingTolerance)
            return a.frame.x() < b.frame.x();
        return names.compare(a.appName, b.appName) < 0;
    }

    // A bottom-up merge sort. The standard sorts require a strict weak ordering, which comesBefore()
    // is not; this one stays within bounds and keeps equal items in their order whatever the rule says,
    // because an item of the right run only goes first when the rule puts it before the left one.
    template <typename Before> void stableMergeSort(QList<LiveMenuBarItem>& items, const Before& before)
    {
        const qsizetype count = items.size();
        QList<LiveMenuBarItem> merged;
        merged.reserve(count);
        // Each pass merges neighbouring sorted runs and doubles their length. Five items take
        // three passes, with runs of 1, 2 and 4; the last joins the first four with the fifth.
        for (qsizetype run = 1; run < count; run *= 2) {
            // After a swap this list holds the moved-from items of the previous pass, which must
            // go before new ones are appended.
            merged.clear();
            for (qsizetype start = 0; start < count; start += 2 * run) {
                // Both ends are capped at the count, so a last run without a partner has an empty
                // right side and is carried over as it is.
                const qsizetype leftEnd = std::min(start + run, count);
                const qsizetype rightEnd = std::min(start + 2 * run, count);
                qsizetype left = start;
                qsizetype right = leftEnd;
                // The rule is asked while both items are still intact; only the chosen one is then
                // moved from and its index advanced.
                while (left < leftEnd && right < rightEnd)
                    merged.append(
                        std::move(before(items[right], items[left]) ? items[right++] : items[left++]));
                while (left < leftEnd)
                    merged.append(std::move(items[left++]));
                while (right < rightEnd)
                    merged.append(std::move(items[right++]));
            }
            items.swap(merged);
        }
    }

} // namespace

MenuBarDiscoveryService::MenuBarDiscoveryService(
    Accessibility& accessibility, Permissions& permissions, Workspace& workspace, Screens& screens)
    : m_accessibility(accessibility)
    , m_permissions(permissions)
    , m_workspace(workspace)
    , m_screens(screens)
{
}

// Runs a complete scan and waits for its answers, which is why the controller calls it on a worker
// thread. The report therefore lists items as they are at this moment, not as an earlier scan
// found them.
MenuBarDiagnosticReport MenuBarDiscoveryService::buildDiagnostics(bool includeSystemItems) const
{
    MenuBarDiagnosticReport report;
    report.osVersion = m_workspace.operatingSystemVersionString();
    report.accessibilityGranted = m_permissions.isProcessTrusted();
    report.screenRecordingGranted = m_permissions.preflightScreenCaptureAccess();
    // The value is both default and lower limit: a main screen reporting 22, or no main screen,
    // leaves 24, while 37 replaces it.
    report.menuBarHeight = 24;
    if (const std::optional<Screen> screen = m_screens.mainScreen(); screen && screen->menuBarHeight() >= 24)
        report.menuBarHeight = screen->menuBarHeight();

    const QList<LiveMenuBarItem> items = discoverLiveItems(includeSystemItems);
    report.discoveredCount = int(items.size());
    // A scan without the permission is empty too, so the permission is tested first; the second
    // hint is for a scan that was allowed and still found nothing.
    if (!report.accessibilityGranted) {
        report.lines << QStringLiteral(
            "Accessibility permission is not granted yet. Grant Accessibility to Tuckbay "
            "in System Settings -> Privacy & Security -> Accessibility, then click Refresh.");
    } else if (items.isEmpty()) {
        report.lines << QStringLiteral(
            "No AXExtrasMenuBar items returned. Try enabling 'Show system items' or "
            "verifying running menu bar apps.");
    }
    for (const LiveMenuBarItem& item : items) {
        // All four texts go into one arg() call, which replaces the markers in a single pass. With
        // chained calls, an application name containing "%2" would be filled in as a marker.
        report.lines << QStringLiteral("[%1] id=%2 pid=%3 frame=%4")
                            .arg(item.appName, item.id(), QString::number(item.pid),
                                MenuBarDiagnosticReport::frameText(item.frame));
    }
    return report;
}

const QSet<QString>& MenuBarDiscoveryService::systemBundleIDs()
{
    // One more than the allowlist bridge's list (MenuBarAgent): its items are system items, but the
    // allowlist it enforces does not name it.
    static const QSet<QString> ids {
        QStringLiteral("com.apple.controlcenter"),
        QStringLiteral("com.apple.systemuiserver"),
        QStringLiteral("com.apple.TextInputMenuAgent"),
        QStringLiteral("com.apple.Spotlight"),
        QStringLiteral("com.apple.Siri"),
        QStringLiteral("com.apple.MenuBarAgent"),
        QStringLiteral("com.apple.AirPlayUIAgent"),
        QStringLiteral("com.apple.notificationcenterui"),
    };
    // The set is built on the first call and only read afterwards. C++ runs that initialisation
    // once even when several worker threads arrive together.
    return ids;
}

// What stands for each running application's bundle identifier, by pid. A substitute that another
// application has too (a second copy of one tool, a name that reads like a pid or a bundle identifier)
// stays with the bundle identifier, else with the lowest pid, which is usually the process that had it
// first; the others add "#" and their pid until the text is nobody's. What follows the last "#" is then
// the pid, unique among running processes, so two of these additions never meet.
QHash<qint32, QString> MenuBarDiscoveryService::applicationIdentities(
    const QList<RunningApplication>& applications)
{
    // Real bundle identifiers are claimed in a first pass over the whole list, so no substitute
    // can take one, wherever its application is listed. Processes that share a bundle identifier
    // share the identity.
    QHash<qint32, QString> identities;
    QSet<QString> claimed;
    std::vector<const RunningApplication*> withoutBundle;
    for (const RunningApplication& application : applications) {
        if (isPresent(application.bundleIdentifier)) {
            const QString identity = boundedText(*application.bundleIdentifier, longestIdentifier);
            identities.insert(application.processIdentifier, identity);
            claimed.insert(identity);
        } else {
            // The pointers refer into the caller's list, which must stay unchanged until this
            // method returns.
            withoutBundle.push_back(&application);
        }
    }
    // All plain substitutes are collected before any is handed out, so that a lengthened one
    // cannot take the text of an application whose turn comes later.
    QSet<QString> substitutes;
    for (const RunningApplication* application : withoutBundle)
        substitutes.insert(substituteIdentifier(*application));
    // Sorting by pid makes the outcome independent of the order in which the applications are
    // listed.
    std::ranges::sort(withoutBundle, {}, &RunningApplication::processIdentifier);
    for (const RunningApplication* application : withoutBundle) {
        QString identity = substituteIdentifier(*application);
        // With two tools named Foo, pid 300 gets "pid.Foo" and pid 412 gets "pid.Foo#412". If a
        // third is itself named "Foo#412", that text is reserved for it and pid 412 goes on to
        // "pid.Foo#412#412".
        if (claimed.contains(identity)) {
            const QString suffix = QLatin1Char('#') + QString::number(application->processIdentifier);
            do
                identity += suffix;
            while (claimed.contains(identity) || substitutes.contains(identity));
        }
        claimed.insert(identity);
        identities.insert(application->processIdentifier, identity);
    }
    return identities;
}

QStringList MenuBarDiscoveryService::uniqueItemKeys(const QStringList& keys)
{
    // Starting with all the given keys keeps a numbered key from colliding with one further down:
    // "a", "a", "a#1" becomes "a", "a#2", "a#1". The first holder of a key keeps it unchanged, and
    // the result has the same length and order as the input.
    QSet<QString> taken(keys.begin(), keys.end());
    QSet<QString> used;
    QHash<QString, int> lastSuffix;
    QStringList unique;
    unique.reserve(keys.size());
    for (const QString& key : keys) {
        QString itemKey = key;
        if (used.contains(itemKey)) {
            // The counter starts at 0 and is remembered per key, so a third "a" continues after
            // the second one's number instead of trying from 1 again.
            int& suffix = lastSuffix[key];
            do
                itemKey = key + QLatin1Char('#') + QString::number(++suffix);
            while (taken.contains(itemKey));
            taken.insert(itemKey);
        }
        used.insert(itemKey);
        unique.append(itemKey);
    }
    return unique;
}

QList<LiveMenuBarItem> MenuBarDiscoveryService::discoverLiveItems(bool includeSystemItems) const
{
    if (!m_permissions.isProcessTrusted())
        return {};
    // This process is left out of the scan below, but the identities are still computed from the
    // full list. The single-application scan does the same, so for the same running processes both
    // give an item the same identity.
    const qint32 ownPid = m_workspace.currentApplication().processIdentifier;
    const QList<RunningApplication> applications = m_workspace.runningApplications();
    const QHash<qint32, QString> identities = applicationIdentities(applications);
    // Read once, so that every item of this scan is judged against the same picture of the menu
    // bar.
    const MenuBarSpace space = MenuBarSpace::read(m_accessibility, m_workspace, m_screens);
    QList<LiveMenuBarItem> items;
    for (const RunningApplication& application : applications) {
        const qint32 pid = application.processIdentifier;
        if (pid > 0 && pid != ownPid)
            items += discoverItems(application, identities.value(pid), includeSystemItems, space);
    }
    QCollator names;
    names.setCaseSensitivity(Qt::CaseInsensitive);
    stableMergeSort(
        items, [&](const LiveMenuBarItem& a, const LiveMenuBarItem& b) { return comesBefore(a, b, names); });
    return items;
}

QList<LiveMenuBarItem> MenuBarDiscoveryService::discoverLiveItemsOfApplication(qint32 pid) const
{
    if (!m_permissions.isProcessTrusted())
        return {};
    // The others decide whether this application's substitute for a bundle identifier is its own.
    const QList<RunningApplication> applications = m_workspace.runningApplications();
    // The application may have quit since the caller learned its pid; then there is nothing to ask
    // and the list is empty.
    const auto application = std::ranges::find(applications, pid, &RunningApplication::processIdentifier);
    if (application == applications.end())
        return {};
    return discoverItems(*application, applicationIdentities(applications).value(pid), true,
        MenuBarSpace::read(m_accessibility, m_workspace, m_screens));
}

QList<LiveMenuBarItem> MenuBarDiscoveryService::discoverItems(const RunningApplication& application,
    const QString& bundleIdentifier, bool includeSystemItems, const MenuBarSpace& space) const
{
    const qint32 pid = application.processIdentifier;
    const bool isSystemItem = isSystemBundle(bundleIdentifier);
    // Decided before any message is sent, so an unwanted system application costs the scan no
    // waiting time.
    if (isSystemItem && !includeSystemItems)
        return {};
    const QString appName = boundedText(resolveAppName(application), longestName);
    const std::vector<AXElement> elements = extraMenuBarItems(pid);
    if (elements.empty())
        return {};
    // One conversion per application; every item gets its own copy of the result.
    const std::optional<QImage> icon = appFallbackIcon(application);

    struct Labels {
        std::optional<QString> title;
        std::optional<QString> description;
        QString key; // before it is made unique
    };
    // Two passes are needed because a key can be made unique only when all of them are known.
    // Titles and descriptions are kept from the first pass so that the application is not asked
    // for them twice.
    std::vector<Labels> labels;
    labels.reserve(elements.size());
    QStringList keys;
    for (int i = 0; i < int(elements.size()); ++i) {
        const AXElement& element = elements[size_t(i)];
        Labels item { copyStringAttribute(element, QStringLiteral("AXTitle"), longestName),
            copyStringAttribute(element, QStringLiteral("AXDescription"), longestName), {} };
        // The first text found wins: identifier, description, title, then position. A third
        // element with none of them gets "item-2". Since copyStringAttribute() never returns an
        // empty text, no blank value can end this search early.
        item.key
            = copyStringAttribute(element, QStringLiteral("AXIdentifier"), longestIdentifier)
                  .value_or(item.description.value_or(item.title.value_or(QStringLiteral("item-%1").arg(i))));
        keys.append(item.key);
        labels.push_back(std::move(item));
    }
    keys = uniqueItemKeys(keys);

    QList<LiveMenuBarItem> items;
    items.reserve(qsizetype(elements.size()));
    for (int i = 0; i < int(elements.size()); ++i) {
        const Labels& item = labels[size_t(i)];
        const QString& itemKey = keys[i];

        QString name = appName;
        // A lone item goes by its application's name. Among several, a label tells them apart, as
        // in "Foo (Battery)"; an item without a usable label keeps the plain name.
        if (elements.size() > 1) {
            if (const std::optional<QString> label = bestSubItemLabel(item.title, item.description, appName))
                name = appName + QStringLiteral(" (") + *label + QLatin1Char(')');
        }
        const QRectF frame = elementFrame(m_accessibility, elements[size_t(i)]);
        // The values are matched to the fields by position, so this list must follow the
        // declaration of LiveMenuBarItem. The index is what triggerRediscovered() falls back on
        // when an identifier no longer matches. The element sits in a shared box, so copies of the
        // item refer to the same one.
        items.append(LiveMenuBarItem { { bundleIdentifier, itemKey }, pid, bundleIdentifier, name, item.title,
            item.description, frame, isSystemItem, i,
            std::make_shared<const AXElementBox>(elements[size_t(i)]), icon, true, space.shows(frame) });
    }
    return items;
}

// Tries the running application's own name, its bundle's, the bundle identifier and finally the
// pid, as in "App (412)", so the result is never empty.
QString MenuBarDiscoveryService::resolveAppName(const RunningApplication& application) const
{
    if (application.localizedName) {
        const QString trimmed = application.localizedName->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    if (isPresent(application.bundlePath)) {
        if (const std::optional<QString> name = bundleName(m_workspace, *application.bundlePath))
            return *name;
    }
    if (isPresent(application.bundleIdentifier))
        return *application.bundleIdentifier;
    return QStringLiteral("App (%1)").arg(application.processIdentifier);
}

std::vector<AXElement> MenuBarDiscoveryService::extraMenuBarItems(qint32 pid) const
{
    const AXElement application = m_accessibility.createApplication(pid);
    // Bounds how long an application that does not answer can hold up the whole scan.
    m_accessibility.setMessagingTimeout(application, applicationMessagingTimeout);
    const AXAttributeResult bar
        = m_accessibility.copyAttributeValue(application, QStringLiteral("AXExtrasMenuBar"));
    // The pointer is null when the answer holds another type, and the element itself may be empty;
    // either way there is no bar to ask for children.
    const AXElement* barElement = std::get_if<AXElement>(&bar.value);
    if (!bar.isSuccess() || !barElement || !*barElement)
        return {};
    const AXAttributeResult children
        = m_accessibility.copyAttributeValue(*barElement, QStringLiteral("AXChildren"));
    // One empty element discards the whole answer, so callers can use each returned element
    // without a check. They cannot tell such a failure from an application that has no items.
    const auto* elements = std::get_if<std::vector<AXElement>>(&children.value);
    if (!children.isSuccess() || !elements
        || std::ranges::any_of(*elements, [](const AXElement& e) { return !e; }))
        return {};
    return *elements;
}

// A failed read, a value that is no text and a blank text all give nothing, so a returned string
// has content. "  Volume " comes back as "Volume".
std::optional<QString> MenuBarDiscoveryService::copyStringAttribute(
    const AXElement& element, const QString& attribute, qsizetype longest) const
{
    const AXAttributeResult result = m_accessibility.copyAttributeValue(element, attribute);
    const QString* text = std::get_if<QString>(&result.value);
    if (!result.isSuccess() || !text)
        return std::nullopt;
    // A single character longer than the limit leaves nothing.
    const QString bounded = boundedText(text->trimmed(), longest);
    if (bounded.isEmpty())
        return std::nullopt;
    return bounded;
}

std::optional<QString> MenuBarDiscoveryService::bestSubItemLabel(
    const std::optional<QString>& title, const std::optional<QString>& description, const QString& appName)
{
    // The description is preferred to the title, and a text that merely repeats the application's
    // name is passed over. For Foo, with description "foo" and title "Battery", the label is
    // "Battery".
    for (const std::optional<QString>& candidate : { description, title }) {
        if (!candidate)
            continue;
        const QString trimmed = candidate->trimmed();
        if (!trimmed.isEmpty() && trimmed.compare(appName, Qt::CaseInsensitive) != 0)
            return shortenedLabel(trimmed);
    }
    return std::nullopt;
}

std::optional<QImage> MenuBarDiscoveryService::appFallbackIcon(const RunningApplication& application) const
{
    // Null images must be kept from withPointSize(), which derives the pixel ratio from the width:
    // 64 pixels shown at 20 points give 3.2, a null image would give 0. A null icon falls through
    // to the bundle file's icon.
    if (application.icon && !application.icon->isNull())
        return withPointSize(*application.icon, fallbackIconPoints);
    if (isPresent(application.bundlePath)) {
        const QImage icon = m_workspace.iconForFile(*application.bundlePath);
        if (!icon.isNull())
            return withPointSize(icon, fallbackIconPoints);
    }
    return std::nullopt;
}

} // namespace tuckbay
