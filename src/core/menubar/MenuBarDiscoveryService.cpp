#include "core/menubar/MenuBarDiscoveryService.h"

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
    constexpr int longestWholeLabel = 24;
    constexpr int keptLabelCharacters = 22;
    constexpr double fallbackIconPoints = 20;
    constexpr double orderingTolerance = 2;

    bool isPresent(const std::optional<QString>& text)
    {
        return text && !text->isEmpty();
    }

    // The substitute keeps items of an application without a bundle identifier apart from the others.
    QString bundleIdentifierOf(const RunningApplication& application)
    {
        if (isPresent(application.bundleIdentifier))
            return *application.bundleIdentifier;
        if (isPresent(application.localizedName))
            return QStringLiteral("pid.") + *application.localizedName;
        return QStringLiteral("pid.") + QString::number(application.processIdentifier);
    }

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
        const QVariant value = info.value(key);
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    }

    // The name the bundle gives itself, else its file name; nothing when even that is empty.
    std::optional<QString> bundleName(Workspace& workspace, const QString& bundlePath)
    {
        if (const std::optional<QVariantMap> info = workspace.bundleInfoDictionary(bundlePath)) {
            std::optional<QString> name = stringValue(*info, QStringLiteral("CFBundleDisplayName"));
            if (!name)
                name = stringValue(*info, QStringLiteral("CFBundleName"));
            if (isPresent(name))
                return name;
        }
        const QString fileName = QFileInfo(QDir::cleanPath(bundlePath)).completeBaseName();
        if (fileName.isEmpty())
            return std::nullopt;
        return fileName;
    }

    // Items more than the tolerance apart go by position; closer ones, and those without a width, by
    // name. That rule is not transitive for three items close together.
    bool comesBefore(const LiveMenuBarItem& a, const LiveMenuBarItem& b, const QCollator& names)
    {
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
        for (qsizetype run = 1; run < count; run *= 2) {
            merged.clear();
            for (qsizetype start = 0; start < count; start += 2 * run) {
                const qsizetype leftEnd = std::min(start + run, count);
                const qsizetype rightEnd = std::min(start + 2 * run, count);
                qsizetype left = start;
                qsizetype right = leftEnd;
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

MenuBarDiagnosticReport MenuBarDiscoveryService::buildDiagnostics(bool includeSystemItems) const
{
    MenuBarDiagnosticReport report;
    report.osVersion = m_workspace.operatingSystemVersionString();
    report.accessibilityGranted = m_permissions.isProcessTrusted();
    report.screenRecordingGranted = m_permissions.preflightScreenCaptureAccess();
    report.menuBarHeight = 24;
    if (const std::optional<Screen> screen = m_screens.mainScreen(); screen && screen->menuBarHeight() >= 24)
        report.menuBarHeight = screen->menuBarHeight();

    const QList<LiveMenuBarItem> items = discoverLiveItems(includeSystemItems);
    report.discoveredCount = int(items.size());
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
    return ids;
}

QList<LiveMenuBarItem> MenuBarDiscoveryService::discoverLiveItems(bool includeSystemItems) const
{
    if (!m_permissions.isProcessTrusted())
        return {};
    const qint32 ownPid = m_workspace.currentApplication().processIdentifier;
    QList<LiveMenuBarItem> items;
    for (const RunningApplication& application : m_workspace.runningApplications()) {
        if (application.processIdentifier > 0 && application.processIdentifier != ownPid)
            items += discoverItems(application, includeSystemItems);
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
    const std::optional<RunningApplication> application = m_workspace.runningApplication(pid);
    if (!application)
        return {};
    return discoverItems(*application, true);
}

QList<LiveMenuBarItem> MenuBarDiscoveryService::discoverItems(
    const RunningApplication& application, bool includeSystemItems) const
{
    const qint32 pid = application.processIdentifier;
    const QString bundleIdentifier = bundleIdentifierOf(application);
    const bool isSystemItem = isSystemBundle(bundleIdentifier);
    if (isSystemItem && !includeSystemItems)
        return {};
    const QString appName = resolveAppName(application);
    const std::vector<AXElement> elements = extraMenuBarItems(pid);
    if (elements.empty())
        return {};
    // One conversion per application; every item gets its own copy of the result.
    const std::optional<QImage> icon = appFallbackIcon(application);

    QList<LiveMenuBarItem> items;
    items.reserve(qsizetype(elements.size()));
    QHash<QString, int> earlierWithKey;
    for (int i = 0; i < int(elements.size()); ++i) {
        const AXElement& element = elements[size_t(i)];
        const std::optional<QString> title = copyStringAttribute(element, QStringLiteral("AXTitle"));
        const std::optional<QString> description
            = copyStringAttribute(element, QStringLiteral("AXDescription"));
        const std::optional<QString> identifier
            = copyStringAttribute(element, QStringLiteral("AXIdentifier"));

        const QString baseKey
            = identifier.value_or(description.value_or(title.value_or(QStringLiteral("item-%1").arg(i))));
        const int occurrence = earlierWithKey[baseKey]++;
        const QString itemKey
            = occurrence == 0 ? baseKey : baseKey + QLatin1Char('#') + QString::number(occurrence);

        QString name = appName;
        if (elements.size() > 1) {
            if (const std::optional<QString> label = bestSubItemLabel(title, description, appName))
                name = appName + QStringLiteral(" (") + *label + QLatin1Char(')');
        }
        items.append(LiveMenuBarItem { { bundleIdentifier, itemKey }, pid, bundleIdentifier, name, title,
            description, elementFrame(m_accessibility, element), isSystemItem, i,
            std::make_shared<const AXElementBox>(element), icon, true });
    }
    return items;
}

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
    const AXElement* barElement = std::get_if<AXElement>(&bar.value);
    if (!bar.isSuccess() || !barElement || !*barElement)
        return {};
    const AXAttributeResult children
        = m_accessibility.copyAttributeValue(*barElement, QStringLiteral("AXChildren"));
    const auto* elements = std::get_if<std::vector<AXElement>>(&children.value);
    if (!children.isSuccess() || !elements
        || std::ranges::any_of(*elements, [](const AXElement& e) { return !e; }))
        return {};
    return *elements;
}

std::optional<QString> MenuBarDiscoveryService::copyStringAttribute(
    const AXElement& element, const QString& attribute) const
{
    const AXAttributeResult result = m_accessibility.copyAttributeValue(element, attribute);
    const QString* text = std::get_if<QString>(&result.value);
    if (!result.isSuccess() || !text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> MenuBarDiscoveryService::bestSubItemLabel(
    const std::optional<QString>& title, const std::optional<QString>& description, const QString& appName)
{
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
