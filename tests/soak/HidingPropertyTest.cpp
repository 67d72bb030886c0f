// Random desktops, some crowded with applications and some with a camera housing, and random sequences of
// what applications and a user do to them, with Tuckbay running on virtual time. After every step has
// settled, the menu bar must show what the layout says, every item discovery can see must be on the shelf,
// a tile's click must have reached its own item or none, and the cursor must be where the user left it.
// Once a refresh has read the menu bar, as opening the shelf does, every item the layout calls visible must
// be on screen or reported as not fitting, and Tuckbay's own item must be on screen or reported out of
// sight. The visible items the menu bar shows stand in the Always Visible shelf's order, whether the shelf
// was reordered or the user Command-dragged them (which the shelf then takes), except for one reported as
// not moving. A failure prints its seed and the shortest sequence that still fails, as a scenario that
// tuckbay-sim replays.
//
//   tuckbay_hiding_property_test [--sequences N] [--seed S]

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/menubar/MacOSMenuBarController.h"
#include "core/models/RawValueEnum.h"
#include "core/rules/RuleEvaluator.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/ScenarioReader.h"
#include "sim/ScenarioRunner.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <variant>

using namespace tuckbay;

namespace {

// How often each strategy's rule was checked, so that a run that checks nothing shows.
std::map<QString, int> checks;

// Long enough for a launch's refresh, every drag and the slowest reveal's restore (6 s); the barrier
// drags every item of a crowded bar once, a fifth of a second each.
constexpr double settleSeconds = 7;
constexpr double secondsPerItem = 0.25;
constexpr double hurriedSeconds = 1;
const QString barrierID = QStringLiteral("tuckbay::barrier");

// An application's item, named so that it stays meaningful when earlier steps are left out.
struct ItemRef {
    qint32 pid = 0;
    int index = 0;
};

namespace act {
    struct Launch {
        qint32 pid;
    };
    struct Quit {
        qint32 pid;
    };
    // To "always-visible", "hidden", or a custom shelf by its name.
    struct Move {
        ItemRef item;
        QString shelf;
        bool shelfOpen;
    };
    struct NewShelf {
        QString name;
    };
    struct Strategy {
        MenuBarHidingStrategy strategy;
    };
    struct ClickTile {
        ItemRef item;
    };
    // The user Command-drags a shown item to a share of the status area, then asks Tuckbay to apply.
    struct UserDrag {
        ItemRef item;
        double share;
    };
    // The Always Visible shelf put in a random order, as the shelf's own reordering does; with the shelf
    // open, the menu bar follows once it closes.
    struct Reorder {
        quint64 shuffle;
        bool shelfOpen;
    };
    // The user Command-drags one item just before another, then opens the shelf, which refreshes.
    struct UserReorder {
        ItemRef item;
        ItemRef before;
    };
    // Never in the menu bar, or back to what its shelf says.
    struct AlwaysHidden {
        ItemRef item;
        bool alwaysHidden;
    };
    // The item shows while the battery is below the percentage.
    struct BatteryRule {
        ItemRef item;
        int below;
    };
    struct Battery {
        int percent;
    };
} // namespace act

using Action = std::variant<act::Launch, act::Quit, act::Move, act::NewShelf, act::Strategy, act::ClickTile,
    act::UserDrag, act::Reorder, act::UserReorder, act::AlwaysHidden, act::BatteryRule, act::Battery>;

// A hurried action is followed by the next within a second, before anything has settled: a second click
// inside a reveal, a switch of strategy during one, a launch while items are being dragged.
struct Planned {
    Action action;
    bool hurried;
};

struct Sequence {
    QJsonObject desktop;
    std::vector<Planned> actions;
};

class Generator {
public:
    explicit Generator(quint64 seed)
        : m_random(seed)
    {
    }

    Sequence next()
    {
        m_ruled.clear();
        Sequence sequence { desktop(), {} };
        const int steps = uniform(10, 24);
        for (int i = 0; i < steps; ++i)
            sequence.actions.push_back({ action(), chance(0.3) });
        return sequence;
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    double uniformReal(double low, double high)
    {
        return std::uniform_real_distribution(low, high)(m_random);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    QJsonObject desktop()
    {
        const double width = uniform(1100, 2600);
        QJsonArray apps;
        m_apps.clear();
        // A crowded bar has more items than the status area holds.
        const int count = chance(0.25) ? uniform(20, 45) : uniform(3, 8);
        for (int a = 0; a < count; ++a) {
            const qint32 pid = 300 + a;
            // Some applications have no bundle identifier, and some share a name.
            const bool bundled = chance(0.8);
            QJsonArray items;
            const int itemCount = uniform(1, 2);
            for (int i = 0; i < itemCount; ++i)
                items.append(QJsonObject { { "identifier", QStringLiteral("a%1i%2").arg(a).arg(i) },
                    { "width", uniform(16, 40) }, { "glyph", QString(QChar('A' + a)) } });
            apps.append(QJsonObject { { "pid", pid },
                { "bundleIdentifier",
                    bundled ? QJsonValue(QStringLiteral("com.example.app%1").arg(a)) : QJsonValue() },
                { "name",
                    bundled ? QStringLiteral("App %1").arg(a)
                            : QStringLiteral("Nameless %1").arg(uniform(1, 2)) },
                { "running", chance(0.7) }, { "items", items } });
            m_apps.push_back({ pid, itemCount });
        }
        apps.append(QJsonObject { { "pid", 900 }, { "bundleIdentifier", "com.apple.controlcenter" },
            { "name", "Control Centre" }, { "system", true },
            { "items",
                QJsonArray { QJsonObject { { "identifier", "wifi" }, { "width", 24 } },
                    QJsonObject {
                        { "identifier", "clock" }, { "width", uniform(60, 80) }, { "pinned", true } } } } });
        static const char* strategies[] = { "nativeMacOS27", "spacerBarrier", "catalogOnly" };
        const QJsonObject settings { { "hidingStrategy", strategies[uniform(0, 2)] },
            { "newItemDestination", chance(0.5) ? "alwaysVisible" : "hidden" },
            { "showHiddenCountBadge", chance(0.5) } };
        QJsonObject display { { "width", width }, { "height", 900 },
            { "menuBarHeight", QJsonArray { 24, 28, 37, 44 }[uniform(0, 3)] }, { "scale", 2 } };
        if (chance(0.4)) {
            const int notchWidth = uniform(150, 220);
            display.insert(
                "notch", QJsonObject { { "x", int(width - notchWidth) / 2 }, { "width", notchWidth } });
        }
        return QJsonObject {
            { "displays", QJsonArray { display } },
            { "appMenuWidth", int(uniformReal(0.2, 0.45) * width) },
            { "apps", apps },
            { "layoutFile",
                QJsonObject { { "schemaVersion", 2 }, { "shelves", QJsonArray() },
                    { "assignments", QJsonObject() }, { "settings", settings } } },
        };
    }

    ItemRef item()
    {
        const auto& [pid, items] = m_apps[size_t(uniform(0, int(m_apps.size()) - 1))];
        return { pid, uniform(0, items - 1) };
    }

    qint32 pid() { return m_apps[size_t(uniform(0, int(m_apps.size()) - 1))].first; }

    QString shelf()
    {
        const int pick = uniform(0, 3);
        if (pick == 0)
            return QStringLiteral("always-visible");
        if (pick == 1)
            return QStringLiteral("hidden");
        return QStringLiteral("Shelf %1").arg(pick - 1);
    }

    Action action()
    {
        switch (std::discrete_distribution { 14, 10, 22, 8, 6, 12, 16, 12, 10, 10, 6, 6, 8 }(m_random)) {
        case 0:
            return act::Launch { pid() };
        case 1:
            return act::Quit { pid() };
        case 2:
            return act::Move { item(), shelf(), false };
        case 3:
            return act::Move { item(), shelf(), true };
        case 4:
            return act::NewShelf { QStringLiteral("Shelf %1").arg(uniform(1, 2)) };
        case 5:
            return act::Strategy { MenuBarHidingStrategy(uniform(0, 2)) };
        case 6:
            return act::ClickTile { item() };
        case 7:
            return act::UserDrag { item(), uniformReal(0, 1) };
        case 8:
            return act::Reorder { m_random(), chance(0.5) };
        case 9:
            return act::UserReorder { item(), item() };
        case 10:
            // Often an item with a rule, which Always Hidden must win over.
            return act::AlwaysHidden {
                m_ruled.empty() || chance(0.3) ? item() : m_ruled[uniform(0, int(m_ruled.size()) - 1)],
                chance(0.7)
            };
        case 11:
            m_ruled.push_back(item());
            return act::BatteryRule { m_ruled.back(), uniform(20, 80) };
        default:
            return act::Battery { uniform(1, 99) };
        }
    }

    std::mt19937_64 m_random;
    std::vector<std::pair<qint32, int>> m_apps; // pid and item count
    std::vector<ItemRef> m_ruled; // the items given a rule so far
};

QJsonArray point(QPointF at)
{
    return { at.x(), at.y() };
}

// One sequence played out: each action becomes the scenario steps a person would take, and the world is
// checked once they have settled.
class Run {
public:
    explicit Run(const QJsonObject& desktop)
    {
        sim::ScenarioReader::Result read = sim::ScenarioReader::read(QJsonDocument(desktop).toJson());
        if (!read.scenario)
            qFatal("generated a bad scenario: %s", qPrintable(read.error));
        m_scenario = *read.scenario;
        m_runner = std::make_unique<sim::ScenarioRunner>(m_scenario, QString(), &SimulatedTuckbay::start);
        if (!m_runner->prepare())
            qFatal("cannot start: %s", qPrintable(m_runner->error()));
        m_cursor = desktopCursor();
    }

    // What went wrong once Tuckbay has started; nothing when all is well.
    QStringList start()
    {
        settle();
        m_checkedEvents = m_runner->platform().events().events().size();
        return violations(0);
    }

    // What went wrong once this action has settled; nothing is checked after a hurried one.
    QStringList perform(const Planned& planned)
    {
        std::visit([this](const auto& a) { act(a); }, planned.action);
        if (planned.hurried) {
            step(sim::step::Wait { hurriedSeconds }, { { "wait", hurriedSeconds } });
            return {};
        }
        return settledViolations();
    }

    // What went wrong once everything has settled at the end.
    QStringList finish() { return settledViolations(); }

    // The steps taken so far, as a scenario's steps.
    const QJsonArray& steps() const { return m_steps; }

private:
    SimulatedTuckbay& app() { return *static_cast<SimulatedTuckbay*>(m_runner->tuckbay()); }
    ShelfStore& store() { return app().system().store(); }
    QPointF desktopCursor() { return m_runner->platform().desktop().cursor(); }

    void step(const sim::Step& step, const QJsonObject& json)
    {
        m_runner->runStep(step);
        m_steps.append(json);
    }

    void tuckbay(const QJsonObject& action) { step(sim::step::Tuckbay { action }, action); }

    void settle()
    {
        int items = 0;
        for (const sim::AppSpec& spec : m_scenario.apps)
            items += int(spec.items.size());
        const double seconds = settleSeconds + secondsPerItem * items;
        step(sim::step::Wait { seconds }, { { "wait", seconds } });
    }

    const sim::AppSpec* appOf(qint32 pid) const
    {
        const auto found = std::ranges::find(m_scenario.apps, pid, &sim::AppSpec::pid);
        return found == m_scenario.apps.end() ? nullptr : &*found;
    }

    // The shelf's item for an application item: by the simulated desktop's name for it, which is Tuckbay's
    // raw identifier for most items, else by its place among what discovery found of its application.
    std::optional<QString> rawIDOf(ItemRef ref)
    {
        const sim::AppSpec* spec = appOf(ref.pid);
        if (!spec)
            return std::nullopt;
        for (const LiveMenuBarItem& item : store().liveItems()) {
            if (item.pid == ref.pid && item.id() == spec->itemID(ref.index))
                return item.id();
        }
        for (const LiveMenuBarItem& item : store().liveItems()) {
            if (item.pid == ref.pid && item.axElementBox && item.itemIndexInApp == ref.index)
                return item.id();
        }
        return std::nullopt;
    }

    // The last allowlist the simulated system recorded is in force.
    bool allowlistActive() const
    {
        const QJsonArray events = m_runner->platform().events().events();
        for (qsizetype i = events.size(); i-- > 0;) {
            if (events[i]["type"] == "allowlist")
                return !events[i]["cleared"].toBool();
        }
        return false;
    }

    std::optional<QJsonObject> menuBarEntry(const QString& id) const
    {
        for (const QJsonValue& entry : m_runner->platform().desktop().menuBarJson()) {
            if (entry["id"].toString() == id)
                return entry.toObject();
        }
        return std::nullopt;
    }

    void act(const act::Launch& a) { step(sim::step::Launch { a.pid }, { { "launch", a.pid } }); }
    void act(const act::Quit& a) { step(sim::step::Quit { a.pid }, { { "quit", a.pid } }); }

    void act(const act::Move& a)
    {
        const std::optional<QString> rawID = rawIDOf(a.item);
        QString shelfID = a.shelf;
        if (a.shelf != Shelf::alwaysVisibleID && a.shelf != Shelf::hiddenID) {
            const auto custom = std::ranges::find(store().shelves(), a.shelf, &Shelf::name);
            shelfID = custom == store().shelves().end() ? QString() : custom->id;
        }
        if (!rawID || shelfID.isEmpty())
            return;
        if (a.shelfOpen)
            tuckbay({ { "tuckbay", "openShelf" } });
        tuckbay({ { "tuckbay", "moveItem" }, { "rawID", *rawID }, { "toShelf", shelfID } });
        if (a.shelfOpen)
            tuckbay({ { "tuckbay", "closeShelf" } });
    }

    void act(const act::NewShelf& a)
    {
        tuckbay({ { "tuckbay", "createShelf" }, { "name", a.name }, { "accent", "sky" } });
    }

    void act(const act::Strategy& a)
    {
        tuckbay(
            { { "tuckbay", "setSetting" }, { "key", "hidingStrategy" }, { "value", rawValue(a.strategy) } });
    }

    void act(const act::ClickTile& a)
    {
        const std::optional<QString> rawID = rawIDOf(a.item);
        const sim::AppSpec* spec = appOf(a.item.pid);
        if (!rawID || !spec)
            return;
        m_clickedIDs.insert(spec->itemID(a.item.index));
        tuckbay({ { "tuckbay", "clickTile" }, { "rawID", *rawID } });
    }

    void act(const act::UserDrag& a)
    {
        const sim::AppSpec* spec = appOf(a.item.pid);
        const std::optional<QJsonObject> entry
            = spec ? menuBarEntry(spec->itemID(a.item.index)) : std::nullopt;
        if (!entry || !(*entry)["shown"].toBool())
            return;
        const double y = m_scenario.displays.front().menuBarHeight / 2;
        const QPointF from((*entry)["x"].toDouble() + (*entry)["width"].toDouble() / 2, y);
        const double left = m_scenario.appMenuWidth;
        const QPointF to(left + a.share * (m_scenario.displays.front().width - left), y);
        step(sim::step::CommandDrag { from, to },
            { { "commandDrag", QJsonArray { point(from), point(to) } } });
        m_cursor = desktopCursor();
        tuckbay({ { "tuckbay", "sync" } });
    }

    void act(const act::Reorder& a)
    {
        QStringList order;
        for (const LiveMenuBarItem& item : store().items(Shelf::alwaysVisibleID, QString(), true))
            order.append(item.id());
        std::shuffle(order.begin(), order.end(), std::mt19937_64(a.shuffle));
        if (a.shelfOpen)
            tuckbay({ { "tuckbay", "openShelf" } });
        // What the shelf's reordering asks of the store; tuckbay-sim has no step for it yet, so a printed
        // sequence replays it only through its seed.
        store().arrangeShelf(Shelf::alwaysVisibleID, order);
        m_steps.append(QJsonObject { { "tuckbay", "arrangeShelf" }, { "id", Shelf::alwaysVisibleID },
            { "order", QJsonArray::fromStringList(order) } });
        m_runner->runStep(sim::step::Wait { 0 });
        if (a.shelfOpen)
            tuckbay({ { "tuckbay", "closeShelf" } });
    }

    void act(const act::UserReorder& a)
    {
        const sim::AppSpec* spec = appOf(a.item.pid);
        const sim::AppSpec* before = appOf(a.before.pid);
        if (!spec || !before)
            return;
        const sim::step::CommandDragItem drag { spec->itemID(a.item.index), before->itemID(a.before.index) };
        if (!m_runner->platform().desktop().commandDragPoints(drag.item, drag.before))
            return;
        step(drag, { { "commandDragItem", drag.item }, { "before", *drag.before } });
        m_cursor = desktopCursor();
        tuckbay({ { "tuckbay", "openShelf" } });
        tuckbay({ { "tuckbay", "closeShelf" } });
    }

    void act(const act::AlwaysHidden& a)
    {
        if (const std::optional<QString> rawID = rawIDOf(a.item))
            tuckbay({ { "tuckbay", "setAlwaysHidden" }, { "rawID", *rawID },
                { "alwaysHidden", a.alwaysHidden } });
    }

    void act(const act::BatteryRule& a)
    {
        const std::optional<QString> rawID = rawIDOf(a.item);
        if (!rawID)
            return;
        ItemRule rule;
        rule.conditions
            = { RuleCondition { .kind = RuleConditionKind::batteryBelow, .batteryPercent = a.below } };
        // What the rule editor's Save asks of the store; tuckbay-sim has no step for it, so a printed
        // sequence replays it only through its seed.
        store().setItemRule(*rawID, rule);
        m_steps.append(
            QJsonObject { { "tuckbay", "setItemRule" }, { "rawID", *rawID }, { "rule", rule.toJson() } });
        m_runner->runStep(sim::step::Wait { 0 });
    }

    void act(const act::Battery& a)
    {
        const BatteryState battery { a.percent, true };
        step(sim::step::SetBattery { battery },
            { { "setBattery", QJsonObject { { "percent", a.percent }, { "onBattery", true } } } });
    }

    QStringList settledViolations()
    {
        settle();
        QStringList found = violations(m_checkedEvents);
        m_checkedEvents = m_runner->platform().events().events().size();
        m_clickedIDs.clear();
        return found;
    }

    QStringList violations(qsizetype eventsBefore)
    {
        QStringList found = menuBarViolations();
        found += shelfViolations();
        found += orderViolations();
        found += reportViolations();
        if (desktopCursor() != m_cursor)
            found << QStringLiteral("the cursor is not where the user left it");
        const QJsonArray events = m_runner->platform().events().events();
        for (qsizetype i = eventsBefore; i < events.size(); ++i) {
            const QJsonValue event = events[i];
            if (event["type"] == "menuOpened" && !m_clickedIDs.contains(event["id"].toString()))
                found << QStringLiteral("the menu of %1 opened").arg(event["id"].toString());
        }
        return found;
    }

    // What the layout says of each application item in the menu bar now.
    QStringList menuBarViolations()
    {
        // Always Visible's items and those whose rules hold, but never an Always Hidden one.
        QSet<QString> visibleIDs = app().system().rules().shownItems();
        for (const LiveMenuBarItem& item : store().items(Shelf::alwaysVisibleID, QString(), false))
            visibleIDs.insert(item.id());
        for (const auto& [rawID, assignment] : store().assignments()) {
            if (assignment.alwaysHidden)
                visibleIDs.remove(rawID);
        }
        if (!app().system().rules().shownItems().isEmpty())
            ++checks[QStringLiteral("items shown by a rule")];
        bool anythingHidden = false;
        for (const LiveMenuBarItem& item : store().liveItems())
            anythingHidden |= !visibleIDs.contains(item.id());
        QSet<QString> visibleBundles;
        for (const LiveMenuBarItem& item : store().liveItems()) {
            if (visibleIDs.contains(item.id()))
                visibleBundles.insert(item.bundleIdentifier);
        }

        const QJsonArray bar = m_runner->platform().desktop().menuBarJson();
        const std::optional<QJsonObject> barrier = menuBarEntry(barrierID);
        const double appMenuWidth = m_scenario.appMenuWidth;
        const MenuBarHidingStrategy strategy = store().settings().hidingStrategy;
        // The barrier can hide only when, expanded, it reaches the app menus and what stays right of it fits
        // between the app menus or the notch and the right edge.
        // Its right edge stays where it is whether it is collapsed or not.
        const double displayWidth = m_scenario.displays.front().width;
        const double expandedLength = std::clamp(displayWidth * 0.55, 320.0, 1400.0);
        bool barrierCanHide = barrier
            && (*barrier)["x"].toDouble() + (*barrier)["width"].toDouble() - expandedLength <= appMenuWidth;
        bool rightOfBarrier = false;
        for (const QJsonValue& entry : bar) {
            if (entry["id"] == barrierID)
                rightOfBarrier = true;
            else if (rightOfBarrier && entry["present"].toBool()
                && (entry["x"].toDouble() < appMenuWidth || underNotch(entry)))
                barrierCanHide = false;
        }

        ++checks[strategy == MenuBarHidingStrategy::spacerBarrier && anythingHidden && barrierCanHide
                ? QStringLiteral("barrier hiding")
                : rawValue(strategy)];
        QStringList found;
        if (strategy == MenuBarHidingStrategy::nativeMacOS27 && anythingHidden && !allowlistActive())
            found << QStringLiteral("items are hidden but no allowlist is in force");
        // Under the barrier with nothing hidden it may stay wide (a quit does not sync), pushing out nothing.
        if (strategy != MenuBarHidingStrategy::spacerBarrier && barrier && (*barrier)["width"].toDouble() > 0)
            found << QStringLiteral("the barrier is expanded under another strategy");
        for (const QJsonValue& entry : bar) {
            const QString id = entry["id"].toString();
            if (id.startsWith(QStringLiteral("tuckbay::")))
                continue;
            const sim::AppSpec* spec = appOf(pidOf(id));
            if (!spec || spec->system)
                continue;
            const std::optional<QString> rawID = rawIDOf({ spec->pid, indexOf(*spec, id) });
            const bool alwaysVisible = rawID && visibleIDs.contains(*rawID);
            const bool present = entry["present"].toBool();
            const bool shown = entry["shown"].toBool();
            switch (strategy) {
            case MenuBarHidingStrategy::nativeMacOS27: {
                // The allowlist keeps whole applications, and can name only those with a bundle identifier.
                const bool allowed = !allowlistActive()
                    || (spec->bundleIdentifier && visibleBundles.contains(*spec->bundleIdentifier));
                if (present != allowed)
                    found << QStringLiteral("%1 is %2 under the allowlist")
                                 .arg(id, present ? "present" : "absent");
                // Nothing the user did not hide disappears without the shelf saying why.
                if (alwaysVisible && !present && !store().itemsThatCannotStay().contains(*rawID))
                    found << QStringLiteral("%1 vanished under the allowlist unexplained").arg(id);
                break;
            }
            case MenuBarHidingStrategy::spacerBarrier:
                // The notch hides what lies under it, whatever the layout says. An application without a
                // bundle identifier cannot be let through alone to be grabbed, so on a full bar its item
                // may stay out of sight; the check after the refresh holds it to being reported so.
                if (anythingHidden && barrierCanHide && shown != alwaysVisible && !underNotch(entry)
                    && !(crowded() && alwaysVisible && !spec->bundleIdentifier))
                    found << QStringLiteral("%1 is %2 under the barrier")
                                 .arg(id, shown ? "shown" : "not shown");
                if (!anythingHidden && !present)
                    found << QStringLiteral("%1 is absent with nothing hidden").arg(id);
                break;
            case MenuBarHidingStrategy::catalogOnly:
                if (!present)
                    found << QStringLiteral("%1 is absent under Catalog Only").arg(id);
                break;
            }
        }
        if (const std::optional<QJsonObject> trigger = menuBarEntry(QStringLiteral("tuckbay::trigger"));
            !trigger || !(*trigger)["present"].toBool())
            found << QStringLiteral("Tuckbay's own item is gone");
        return found;
    }

    // The Always Visible items the menu bar shows stand in the shelf's order, all but those the engine
    // reported as not moving.
    QStringList orderViolations()
    {
        auto& controller = dynamic_cast<MacOSMenuBarController&>(app().system().menuBarController());
        const QSet<QString>& stuck = controller.hidingEngine().itemsOutOfOrder();
        QStringList shelfOrder;
        std::map<double, QString> byPlace;
        for (const LiveMenuBarItem& item : store().items(Shelf::alwaysVisibleID, QString(), false)) {
            const sim::AppSpec* spec = appOf(item.pid);
            if (!spec || spec->system || !item.axElementBox || stuck.contains(item.id()))
                continue;
            // By its name, which is its raw identifier but for an item Tuckbay had to tell apart from
            // another; its place among its application's items may be that of a moment when not all of them
            // showed.
            std::optional<QJsonObject> entry = menuBarEntry(item.id());
            if (!entry)
                entry = menuBarEntry(spec->itemID(item.itemIndexInApp));
            if (!entry || !(*entry)["shown"].toBool())
                continue;
            shelfOrder.append(item.id());
            byPlace.emplace((*entry)["x"].toDouble(), item.id());
        }
        QStringList barOrder;
        for (const auto& [x, id] : byPlace)
            barOrder.append(id);
        ++checks[QStringLiteral("orders of %1 items")
                     .arg(shelfOrder.size() < 2 ? "fewer than 2" : "2 or more")];
        if (barOrder == shelfOrder)
            return {};
        return { QStringLiteral("the menu bar shows %1, the shelf's order is %2")
                     .arg(barOrder.join(QStringLiteral(", ")), shelfOrder.join(QStringLiteral(", "))) };
    }

    // Every item discovery can see is on the shelf.
    QStringList shelfViolations()
    {
        QStringList found;
        for (const QJsonValue& entry : m_runner->platform().desktop().menuBarJson()) {
            const QString id = entry["id"].toString();
            if (id.startsWith(QStringLiteral("tuckbay::")) || !entry["present"].toBool())
                continue;
            // System items are listed only when the settings ask for them.
            const sim::AppSpec* spec = appOf(pidOf(id));
            if (spec && !spec->system && !rawIDOf({ spec->pid, indexOf(*spec, id) }))
                found << QStringLiteral("%1 is not on the shelf").arg(id);
        }
        return found;
    }

    // The generator's crowded desktops, and only they, have more than a few applications.
    bool crowded() const { return m_scenario.apps.size() > 10; }

    bool underNotch(const QJsonValue& entry) const
    {
        const std::optional<sim::NotchSpec>& notch = m_scenario.displays.front().notch;
        const double left = entry["x"].toDouble();
        return notch && left < notch->x + notch->width && left + entry["width"].toDouble() > notch->x;
    }

    // What Tuckbay says of the menu bar once it has read it again, as the shelf's opening has it do.
    QStringList reportViolations()
    {
        tuckbay({ { "tuckbay", "refresh" } });
        step(sim::step::Wait { hurriedSeconds }, { { "wait", hurriedSeconds } });
        QStringList found;
        for (const LiveMenuBarItem& item : store().items(Shelf::alwaysVisibleID, QString(), false)) {
            const sim::AppSpec* spec = appOf(item.pid);
            // Only discovered items have a place; the others are neither shown nor said to be.
            if (!spec || !item.axElementBox)
                continue;
            const std::optional<QJsonObject> entry = menuBarEntry(spec->itemID(item.itemIndexInApp));
            const bool shown = entry && (*entry)["shown"].toBool();
            if (shown != item.isShownInMenuBar)
                found << QStringLiteral("%1 is %2 but reported %3")
                             .arg(
                                 item.id(), shown ? "shown" : "not shown", shown ? "not fitting" : "visible");
        }
        const std::optional<QJsonObject> trigger = menuBarEntry(QStringLiteral("tuckbay::trigger"));
        if (trigger && !(*trigger)["shown"].toBool() && app().system().coordinator().isTriggerInSight())
            found << QStringLiteral("Tuckbay's own item is out of sight, unreported");
        ++checks[QStringLiteral("%1 reports").arg(m_scenario.displays.front().notch ? "notched" : "plain")];
        return found;
    }

    qint32 pidOf(const QString& id) const
    {
        for (const sim::AppSpec& spec : m_scenario.apps) {
            for (int i = 0; i < int(spec.items.size()); ++i) {
                if (spec.itemID(i) == id)
                    return spec.pid;
            }
        }
        return 0;
    }

    static int indexOf(const sim::AppSpec& spec, const QString& id)
    {
        for (int i = 0; i < int(spec.items.size()); ++i) {
            if (spec.itemID(i) == id)
                return i;
        }
        return -1;
    }

    sim::Scenario m_scenario;
    std::unique_ptr<sim::ScenarioRunner> m_runner;
    QPointF m_cursor;
    // The tiles clicked since the last check, and where that check left the events.
    QSet<QString> m_clickedIDs;
    qsizetype m_checkedEvents = 0;
    QJsonArray m_steps;
};

struct Failure {
    qsizetype action;
    QStringList violations;
    QJsonArray steps;
};

std::optional<Failure> play(const Sequence& sequence)
{
    Run run(sequence.desktop);
    if (const QStringList violations = run.start(); !violations.isEmpty())
        return Failure { -1, violations, run.steps() };
    for (size_t i = 0; i < sequence.actions.size(); ++i) {
        const QStringList violations = run.perform(sequence.actions[i]);
        if (!violations.isEmpty())
            return Failure { qsizetype(i), violations, run.steps() };
    }
    if (const QStringList violations = run.finish(); !violations.isEmpty())
        return Failure { qsizetype(sequence.actions.size()), violations, run.steps() };
    return std::nullopt;
}

// Leaves out one action at a time, for as long as the sequence still fails.
Sequence shortestFailing(Sequence sequence)
{
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (size_t i = 0; i < sequence.actions.size(); ++i) {
            Sequence candidate = sequence;
            candidate.actions.erase(candidate.actions.begin() + qsizetype(i));
            if (play(candidate)) {
                sequence = std::move(candidate);
                shorter = true;
                break;
            }
        }
    }
    return sequence;
}

int runSequences(int count, quint64 seed)
{
    Generator generator(seed);
    for (int n = 0; n < count; ++n) {
        const Sequence sequence = generator.next();
        if (!play(sequence))
            continue;
        Sequence shortest = shortestFailing(sequence);
        const Failure failure = *play(shortest);
        QJsonObject scenario = shortest.desktop;
        scenario.insert("steps", failure.steps);
        std::fprintf(stderr,
            "FAILED: seed %llu, sequence %d; after action %lld of the shortest sequence (-1: the start):\n  "
            "%s\n%s\n",
            static_cast<unsigned long long>(seed), n, static_cast<long long>(failure.action),
            qPrintable(failure.violations.join(QStringLiteral("\n  "))),
            QJsonDocument(scenario).toJson(QJsonDocument::Indented).constData());
        return 1;
    }
    QStringList counts;
    for (const auto& [rule, count] : checks)
        counts << QStringLiteral("%1 %2").arg(count).arg(rule);
    std::printf("%d sequences held (seed %llu); settled states checked: %s\n", count,
        static_cast<unsigned long long>(seed), qPrintable(counts.join(QStringLiteral(", "))));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sequencesOption(QStringLiteral("sequences"),
        QStringLiteral("How many random sequences."), QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the first desktop."),
        QStringLiteral("S"), QString::number(std::random_device()()));
    parser.addOptions({ sequencesOption, seedOption });
    parser.process(application);
    return runSequences(parser.value(sequencesOption).toInt(), parser.value(seedOption).toULongLong());
}
