/*
 * Builds the settings pages under a tab picker and keeps their controls in step with the store,
 * the coordinator, the permissions and the hiding status. build() creates the widgets through the
 * make helpers, which also note in m_toggles, m_pickers and m_secondsFields how to read a
 * control's value. The show methods carry the state into the controls, once at the end of build()
 * and again when a signal announces a change. The controls' handlers go the other way and pass the
 * user's choice to the store or the coordinator. A palette change runs build() again, so a pointer
 * to a control is good only until then.
 */
#include "ui/settings/SettingsView.h"

#include "app/AppCoordinator.h"
#include "core/common/AssignIfChanged.h"
#include "core/menubar/HidingStatus.h"
#include "core/permissions/PermissionManager.h"
#include "core/storage/ShelfStore.h"
#include "core/updates/UpdateChecker.h"
#include "ui/common/Buttons.h"
#include "ui/common/RebuildOnPaletteChange.h"
#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"
#include "ui/common/WrappingCheckBox.h"
#include "ui/settings/HidingStrategyRow.h"
#include "ui/settings/PermissionCard.h"
#include "ui/settings/RulesList.h"
#include "ui/settings/ShortcutsSettingsView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr QSize viewSize(580, 500);
    constexpr double captionPoints = 10;
    constexpr double dividerAlpha = 0.12;

    // A group box reads "&" as the mark of its shortcut letter.
    QString shownLiterally(QString title)
    {
        // "Updates & Setup" becomes "Updates && Setup", which the box shows with a single
        // ampersand. The title is taken by value because replace() edits it in place.
        return title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    }

    int pageIndex(SettingsTab tab)
    {
        static constexpr auto tabs = allCases<SettingsTab>();
        // The position in allCases() is the index of both the tab and the page: general is 0 and
        // permissions is 3. The addTab() calls in makeTabPicker() and the addWidget() calls in
        // build() must therefore keep the order of the enum's cases.
        return int(std::ranges::find(tabs, tab) - tabs.begin());
    }

    // The platform's titled group box holding a stack of rows, a divider between consecutive rows. A row
    // that does not grow (a toggle) keeps its own width and starts where the other rows' texts start, as
    // the platform's form rows do.
    QGroupBox* group(
        const QString& objectName, const QString& title, const QList<QWidget*>& rows, QWidget* parent)
    {
        auto* box = new QGroupBox(shownLiterally(title), parent);
        box->setObjectName(objectName);
        // The rows arrive with another parent; adding them to the box's layout makes them children
        // of the box.
        auto* stack = new QVBoxLayout(box);
        stack->setContentsMargins(8, 8, 8, 8);
        stack->setSpacing(12);
        for (QWidget* row : rows) {
            // The divider goes in front of a row, so the first row gets none and the last has none
            // below it. An empty list never enters the loop, so first() is not called on it.
            if (row != rows.first())
                stack->addWidget(divider(parent, dividerAlpha));
            const bool fills = row->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag;
            // An empty alignment lets the row fill the width of the box; AlignLeft holds it to its
            // size hint at the left edge.
            stack->addWidget(row, 0, fills ? Qt::Alignment() : Qt::AlignLeft);
        }
        return box;
    }

} // namespace

SettingsView::SettingsView(AppCoordinator& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_coordinator(coordinator)
{
    setObjectName(QStringLiteral("settingsView"));
    // The size never follows the content, so a page taller than the view has to scroll, which
    // makePage() sees to.
    setFixedSize(viewSize);
    setFont(Typography::font(13));
    // build() adds its content to this layout, so the layout has to exist before the first call.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);

    build();
    rebuildOnPaletteChange(*this, [this] { build(); });

    // Connected once here and not in build(), which would add a second set of connections at each
    // palette change. The slots belong to the view and look up the current controls through its
    // members, so they go on working after a rebuild.
    const ShelfStore& store = m_coordinator.store();
    const PermissionManager& permissions = m_coordinator.permissions();
    connect(&store, &ShelfStore::settingsChanged, this, &SettingsView::showSettings);
    connect(&store, &ShelfStore::shelvesChanged, this, &SettingsView::showSettings);
    connect(&m_coordinator, &AppCoordinator::launchAtLoginChanged, this, &SettingsView::showSettings);
    connect(&permissions, &PermissionManager::isAccessibilityGrantedChanged, this,
        &SettingsView::showPermissions);
    connect(&permissions, &PermissionManager::isScreenRecordingGrantedChanged, this,
        &SettingsView::showPermissions);
    connect(&m_coordinator.hidingStatus(), &HidingStatus::statusSummaryChanged, this,
        &SettingsView::showEngineStatus);
    connect(&m_coordinator, &AppCoordinator::diagnosticReportChanged, this, &SettingsView::showDiagnostics);
}

void SettingsView::setSelectedTab(SettingsTab tab)
{
    // Going from general to hiding, the pages move to index 1 first, then the picker does, and its
    // signal calls this method again. That inner call finds both widgets at 1 and is the first to
    // reach assignIfChanged(), so whoever hears selectedTabChanged sees the new page already in
    // front.
    m_pages->setCurrentIndex(pageIndex(tab));
    // Comes back here through the picker's signal, which then finds everything in place.
    m_tabPicker->setCurrentIndex(pageIndex(tab));
    assignIfChanged(this, m_selectedTab, tab, &SettingsView::selectedTabChanged);
}

// Everything on screen, in the colours of the palette of the moment.
void SettingsView::build()
{
    // On a rebuild the lists still point at controls inside the old content. They are emptied
    // before the helpers append the new ones, or showSettings() would go on writing to discarded
    // widgets. The single pointers, such as m_pages, need no clearing because they are overwritten
    // below.
    if (m_content) {
        discardLater(m_content);
        m_toggles.clear();
        m_pickers.clear();
        m_secondsFields.clear();
        m_strategyRows.clear();
    }

    // Most helpers create their widgets with the view as parent, but the layouts move them under
    // m_content when they are added. A widget left out of the layouts would stay behind in the
    // view after a rebuild.
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Comes before the pages, because makePage() takes a page's accessible name from the picker's
    // tab text.
    column->addWidget(makeTabPicker());
    column->addWidget(divider(this, dividerAlpha));

    PermissionManager& permissions = m_coordinator.permissions();
    m_accessibilityCard = new PermissionCard(QStringLiteral("accessibilityCard"),
        { tr("Accessibility"),
            tr("Required to discover live menu bar items, read owning app names, manage layout, and trigger "
               "menus on click."),
            tr("Granted"), tr("Required"), tr("Open Settings"), tr("Grant Access…") },
        this);
    // One action serves both button texts: the request is made whether the button reads "Grant
    // Access…" or "Open Settings".
    connect(m_accessibilityCard->button(), &QPushButton::clicked, &permissions,
        &PermissionManager::requestAccessibility);
    m_screenRecordingCard = new PermissionCard(QStringLiteral("screenRecordingCard"),
        { tr("Live Menu Bar Icons (Screen Recording)"),
            tr("Why macOS asks for Screen Recording: Tuckbay snapshots the top menu bar when you open the "
               "shelf "
               "so apps can display live icon updates (like sync checkmarks, notification badges, or status "
               "indicators). Nothing is ever recorded or sent off your Mac. This is optional if you just "
               "want "
               "regular app icons without live updates."),
            tr("Granted"), tr("Optional"), tr("Open Settings"), tr("Enable…") },
        this);
    connect(m_screenRecordingCard->button(), &QPushButton::clicked, &permissions,
        &PermissionManager::requestScreenRecording);
    // Nothing tells whether Tuckbay is allowed there: the card only points the way.
    auto* menuBarCard = new PermissionCard(QStringLiteral("menuBarCard"),
        { tr("Allow in Menu Bar (macOS 27)"),
            tr("Verify Tuckbay is allowed in System Settings → Menu Bar so its trigger icon stays pinned."),
            tr("System Setting"), tr("System Setting"), tr("Open Menu Bar Settings"),
            tr("Open Menu Bar Settings") },
        this);
    // Both states have the same texts on this card, so the call only chooses the green tint over
    // the orange. showPermissions() leaves this card alone, and so no member keeps it.
    menuBarCard->setGood(true);
    connect(
        menuBarCard->button(), &QPushButton::clicked, &permissions, &PermissionManager::openMenuBarSettings);

    m_pages = new QStackedWidget(m_content);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(
        makePage(SettingsTab::general, 18, { makeBehaviorGroup(), makeLabelsGroup(), makeUpdatesGroup() }));
    m_pages->addWidget(makePage(SettingsTab::hiding, 16,
        { makeStrategyGroup(), makeRevealGroup(),
            group(QStringLiteral("rulesGroup"), tr("Rules That Show Items"),
                { new RulesList(m_coordinator.store(), this) }, this) }));
    m_pages->addWidget(
        makePage(SettingsTab::shortcuts, 16, { new ShortcutsSettingsView(m_coordinator, this) }));
    m_pages->addWidget(makePage(SettingsTab::permissions, 14,
        { m_accessibilityCard, m_screenRecordingCard, menuBarCard, makeDiagnosticsGroup() }));
    column->addWidget(m_pages, 1);

    // m_selectedTab survives the rebuild, so a palette change leaves the user on the same page. If
    // the picker moves here, its signal calls setSelectedTab() with the tab that is already
    // stored.
    m_pages->setCurrentIndex(pageIndex(m_selectedTab));
    m_tabPicker->setCurrentIndex(pageIndex(m_selectedTab));
    // The new controls hold no state yet. These calls fill them in before the content is shown.
    showSettings();
    showEngineStatus();
    showPermissions();
    showDiagnostics();
    m_content->show(); // the window may be on screen already
}

QWidget* SettingsView::makeTabPicker()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 14, 14, 14);
    m_tabPicker = new QTabBar(box);
    m_tabPicker->setObjectName(QStringLiteral("tabPicker"));
    m_tabPicker->setAccessibleName(tr("Settings page"));
    m_tabPicker->setExpanding(true);
    m_tabPicker->setDrawBase(false);
    m_tabPicker->addTab(tr("General"));
    m_tabPicker->addTab(tr("Hiding"));
    m_tabPicker->addTab(tr("Shortcuts"));
    m_tabPicker->addTab(tr("Permissions"));
    // Connected only after the tabs are in, because QTabBar selects the first tab as soon as it is
    // added. Heard earlier, that signal would switch to general and lose the remembered tab, and
    // it would reach m_pages before build() has made the new one.
    connect(m_tabPicker, &QTabBar::currentChanged, this,
        [this](int index) { setSelectedTab(allCases<SettingsTab>().at(index)); });
    row->addWidget(m_tabPicker);
    return box;
}

QWidget* SettingsView::makePage(SettingsTab tab, int spacing, const QList<QWidget*>& content)
{
    auto* scroll = new QScrollArea(this);
    // The name comes from the raw value and not from the translated tab text, so it is the same in
    // all languages: "Hiding" gives "hidingPage".
    scroll->setObjectName(rawValue(tab).toLower() + QStringLiteral("Page"));
    scroll->setAccessibleName(m_tabPicker->tabText(pageIndex(tab)));
    scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the width of the viewport, so long texts wrap to it; the horizontal scroll
    // bar is switched off to match.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(spacing);
    for (QWidget* widget : content)
        stack->addWidget(widget);
    // Takes up the height left on a short page, so that the groups stay together at the top.
    stack->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

// ---- General

QWidget* SettingsView::makeBehaviorGroup()
{
    // The handlers below capture the objects these references name, so they remain valid after the
    // return, for as long as the coordinator and its store live.
    AppCoordinator& coordinator = m_coordinator;
    ShelfStore& store = m_coordinator.store();
    return group(QStringLiteral("behaviorGroup"), tr("Behavior"),
        {
            // The toggle shows the system's word, which may differ from the wish the settings keep.
            makeToggle(
                QStringLiteral("launchAtLoginToggle"), tr("Launch Tuckbay at login"),
                [&coordinator] { return coordinator.launchAtLogin(); },
                [&coordinator](bool on) { coordinator.setLaunchAtLogin(on); }),
            makeToggle(
                QStringLiteral("autoCloseToggle"), tr("Auto-close Shelf after clicking an item"),
                [&store] { return store.settings().autoCloseOnItemClick; },
                [&store](bool on) {
                    store.updateSettings([on](AppSettings& settings) { settings.autoCloseOnItemClick = on; });
                }),
            makeToggle(
                QStringLiteral("hiddenCountBadgeToggle"), tr("Show tucked item count next to Tuckbay icon"),
                [&store] { return store.settings().showHiddenCountBadge; },
                [&store](bool on) {
                    store.updateSettings([on](AppSettings& settings) { settings.showHiddenCountBadge = on; });
                }),
            makePicker<NewItemDestination>(
                QStringLiteral("newItemDestinationPicker"), tr("Default shelf for newly launched apps"),
                tr("Where brand-new menu bar apps land the first time they appear."),
                [&store] { return store.settings().newItemDestination; },
                [&store](NewItemDestination destination) {
                    store.updateSettings(
                        [destination](AppSettings& settings) { settings.newItemDestination = destination; });
                }),
        },
        this);
}

QWidget* SettingsView::makeLabelsGroup()
{
    ShelfStore& store = m_coordinator.store();
    // The system items toggle reads its state from the store but makes its change through the
    // coordinator; the other controls of this group write to the store directly.
    AppCoordinator& coordinator = m_coordinator;
    QWidget* appNames = makeToggle(
        QStringLiteral("appNamesToggle"), tr("Show app names on Always Visible shelf"),
        [&store] {
            const Shelf* shelf = store.shelfWithID(Shelf::alwaysVisibleID);
            // Without such a shelf the pointer is null and the toggle reads as off.
            return shelf && shelf->showLabels;
        },
        [&store](bool on) { store.setShelfLabels(Shelf::alwaysVisibleID, on); });
    appNames->setToolTip(tr("Main macOS menu bar always stays icons-only."));
    return group(QStringLiteral("labelsGroup"), tr("App Name Labels & Layout"),
        {
            appNames,
            makePicker<LabeledShelfLayout>(
                QStringLiteral("labeledLayoutPicker"), tr("Labeled shelf layout"),
                tr("Applies to any shelf displaying icons + app names."),
                [&store] { return store.settings().labeledLayout; },
                [&store](LabeledShelfLayout layout) {
                    store.updateSettings(
                        [layout](AppSettings& settings) { settings.labeledLayout = layout; });
                }),
            makeToggle(
                QStringLiteral("systemItemsToggle"),
                tr("Include Apple system menu bar extras (Control Center, etc.)"),
                [&store] { return store.settings().showSystemItems; },
                [&coordinator](bool on) { coordinator.setShowSystemItems(on); }),
            makeToggle(
                QStringLiteral("offlineItemsToggle"), tr("Show offline apps while in Edit Mode"),
                [&store] { return store.settings().showOfflineItemsInEditMode; },
                [&store](bool on) {
                    store.updateSettings(
                        [on](AppSettings& settings) { settings.showOfflineItemsInEditMode = on; });
                }),
        },
        this);
}

QWidget* SettingsView::makeUpdatesGroup()
{
    // Built by hand because its label and buttons stand side by side, where group() would stack
    // them with dividers.
    auto* box = new QGroupBox(shownLiterally(tr("Updates & Setup")), this);
    box->setObjectName(QStringLiteral("updatesGroup"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    QLabel* version = label(tr("Tuckbay %1").arg(m_coordinator.updateChecker().currentVersion()),
        Typography::font(12.5, QFont::DemiBold), SystemColors::of(*this).label(), box);
    version->setObjectName(QStringLiteral("versionLabel"));
    row->addWidget(version);
    row->addWidget(makeButton(QStringLiteral("setupWalkthroughButton"), tr("Setup Walkthrough…"),
        [this] { m_coordinator.requestShowOnboarding(); }));
    row->addWidget(makeButton(QStringLiteral("checkForUpdatesButton"), tr("Check for Updates…"),
        [this] { m_coordinator.checkForUpdates(); }));
    row->addStretch(1);
    return box;
}

QWidget* SettingsView::makeToggle(const QString& objectName, const QString& text, std::function<bool()> isOn,
    std::function<void(bool)> change)
{
    // As the platform's toggle: as wide as its label, never wider, and wrapped where the row is narrower.
    auto* box = new WrappingCheckBox(text, this);
    box->setObjectName(objectName);
    box->setAccessibleName(text);
    // clicked comes from the user's action and not from setChecked(), so showSettings() can update
    // the box without running the change again. Using toggled here would send each update from the
    // store straight back to it.
    connect(box, &QCheckBox::clicked, this, [this, change = std::move(change)](bool on) {
        change(on);
        // What holds now may differ from what was asked: a refused login item, a missing shelf.
        showSettings();
    });
    // showSettings() calls isOn whenever it refreshes the box, so the getter must read the state
    // at that moment and not a value copied while building.
    m_toggles.append({ box, std::move(isOn) });
    return box;
}

// An option's index in the combo box is its index in allCases(), and both directions of the
// translation rely on that. The box must be filled in that order and without extra entries.
template <typename E>
QWidget* SettingsView::makePicker(const QString& objectName, const QString& title, const QString& caption,
    std::function<E()> selected, std::function<void(E)> change)
{
    static constexpr auto options = allCases<E>();
    auto* box = new QComboBox(this);
    box->setObjectName(objectName);
    box->setAccessibleName(title);
    // 155 pt, or as wide as the longest option where a language needs more.
    box->setMinimumWidth(155);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (E option : options)
        box->addItem(displayName(option));
    // activated is emitted for the user's choice, also when the same option is chosen again, and
    // not for setCurrentIndex(). showSettings() can therefore set the index without causing a
    // change.
    connect(box, &QComboBox::activated, this, [this, change = std::move(change)](int index) {
        change(options.at(index));
        showSettings();
    });
    // Turns the selected value back into its index: the third option gives 2. The lambda uses
    // options without capturing it, which its static storage allows.
    m_pickers.append({ box, [selected = std::move(selected)] {
                          return int(std::ranges::find(options, selected()) - options.begin());
                      } });
    return makeTitledRow(title, caption, box);
}

QWidget* SettingsView::makeSecondsRow(const QString& objectName, const QString& title, const QString& caption,
    std::function<double()> seconds, std::function<void(double)> change)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(objectName);
    box->setAccessibleName(title);
    // The limits apply to what the field shows, not to what is stored: a stored 45 appears as 30.0
    // and remains 45 until the user changes the field. One decimal is shown, so 0.34 appears as
    // 0.3.
    box->setRange(0.1, 30.0);
    box->setSingleStep(0.1);
    box->setDecimals(1);
    box->setSuffix(tr(" s"));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The field inside is what a screen reader lands on.
    if (auto* field = box->findChild<QLineEdit*>())
        field->setAccessibleName(title);
    // Connected after setRange(), which lifts the box's initial 0 to 0.1 and emits valueChanged;
    // heard here, that would overwrite the stored setting. The signal also follows setValue(),
    // which is why showSettings() blocks it while filling the field in.
    connect(box, &QDoubleSpinBox::valueChanged, this,
        [change = std::move(change)](double value) { change(value); });
    m_secondsFields.append({ box, std::move(seconds) });
    return makeTitledRow(title, caption, box);
}

QWidget* SettingsView::makeTitledRow(const QString& title, const QString& caption, QWidget* control)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    // Wrapped rather than pushing the control out of view, where a language says more.
    QLabel* titleLabel = label(title, Typography::font(13), SystemColors::of(*this).label(), row);
    titleLabel->setWordWrap(true);
    QLabel* captionLabel = makeCaption(caption);
    captionLabel->setWordWrap(true);
    text->addWidget(titleLabel);
    text->addWidget(captionLabel);
    // The texts take the room the control leaves, so that they wrap only where they must.
    line->addLayout(text, 1);
    // Adding the control to the row's layout also makes it a child of the row, so the pair is
    // moved and destroyed together.
    line->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

QLabel* SettingsView::makeCaption(const QString& text)
{
    // The caption stays on one line unless the caller turns word wrap on.
    return label(text, Typography::font(captionPoints), SystemColors::of(*this).secondaryLabel(), this);
}

QPushButton* SettingsView::makeButton(
    const QString& objectName, const QString& text, const std::function<void()>& action)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setFont(Typography::font(11));
    // The view is the connection's context, so an action that captures it is not called once the
    // view is gone.
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

// ---- Hiding

QWidget* SettingsView::makeStrategyGroup()
{
    const HidingStatus& hiding = m_coordinator.hidingStatus();
    auto* box = new QGroupBox(tr("%1 Hiding Strategy").arg(hiding.desktopName()), this);
    box->setObjectName(QStringLiteral("strategyGroup"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(12);
    for (MenuBarHidingStrategy strategy : hiding.strategies()) {
        // The row does not mark itself when clicked. Its mark moves when showSettings() next
        // compares the row's strategy with the stored one, so it shows what was stored and not
        // what was asked for.
        auto* row = new HidingStrategyRow(
            strategy, hiding.strategyName(strategy), hiding.strategySubtitle(strategy), box);
        // Lets the row fill the width of the box and take the height that its wrapped subtitle
        // needs.
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Choosing the strategy in use applies the layout again, which puts right what was disturbed.
        connect(row, &HidingStrategyRow::clicked, this,
            [this, strategy] { m_coordinator.setHidingStrategy(strategy); });
        m_strategyRows.append(row);
        stack->addWidget(row);
    }
    stack->addWidget(divider(this, dividerAlpha));

    auto* statusRow = new QHBoxLayout;
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    // Created empty, as is the note below it: showEngineStatus() and showSettings() supply the
    // texts at the end of build() and after later changes.
    m_engineStatus = label(
        QString(), Typography::font(captionPoints, QFont::Medium), SystemColors::of(*this).label(), box);
    m_engineStatus->setObjectName(QStringLiteral("engineStatus"));
    // The status names the items the allowlist cannot keep: it may run long.
    m_engineStatus->setWordWrap(true);
    text->addWidget(m_engineStatus);
    m_hidingNote = makeCaption(QString());
    m_hidingNote->setObjectName(QStringLiteral("hidingNote"));
    m_hidingNote->setWordWrap(true);
    text->addWidget(m_hidingNote);
    statusRow->addLayout(text, 1);
    QPushButton* apply
        = prominentButton(tr("Apply Now"), Typography::font(11, QFont::Medium), ControlSize::small, box);
    apply->setObjectName(QStringLiteral("applyNowButton"));
    connect(apply, &QPushButton::clicked, this, [this] { m_coordinator.applyLayout(); });
    statusRow->addWidget(apply, 0, Qt::AlignVCenter);
    stack->addLayout(statusRow);
    return box;
}

// Each gesture on an empty part of the menu bar shows the hidden items until the pointer has been away
// from the bar for the hide delay.
QWidget* SettingsView::makeRevealGroup()
{
    ShelfStore& store = m_coordinator.store();
    // Makes a setter from a pointer to a settings field. change(&AppSettings::revealOnHover)
    // yields a callable that fits makeToggle()'s std::function<void(bool)>, and with a delay field
    // one that fits makeSecondsRow().
    const auto change = [&store](auto field) {
        return [&store, field](auto value) {
            // Captures the value by reference, so it relies on updateSettings() running the edit
            // before it returns.
            store.updateSettings([&](AppSettings& settings) { settings.*field = value; });
        };
    };
    // The matching getter. It keeps the field pointer and reads the store at each call, so
    // showSettings() gets the current value and not the one from building time.
    const auto read = [&store](auto field) { return [&store, field] { return store.settings().*field; }; };
    return group(QStringLiteral("revealGroup"), tr("Reveal Hidden Items"),
        {
            makeToggle(QStringLiteral("revealOnHoverToggle"),
                tr("Show hidden items when the pointer rests on an empty part of the menu bar"),
                read(&AppSettings::revealOnHover), change(&AppSettings::revealOnHover)),
            makeSecondsRow(QStringLiteral("revealHoverDelayField"), tr("Resting time"),
                tr("How long the pointer rests before the hidden items show."),
                read(&AppSettings::revealHoverDelay), change(&AppSettings::revealHoverDelay)),
            makeToggle(QStringLiteral("revealOnClickToggle"),
                tr("Show hidden items on a click on an empty part of the menu bar"),
                read(&AppSettings::revealOnClick), change(&AppSettings::revealOnClick)),
            makeToggle(QStringLiteral("revealOnScrollToggle"),
                tr("Show hidden items on a scroll over the menu bar"), read(&AppSettings::revealOnScroll),
                change(&AppSettings::revealOnScroll)),
            makeSecondsRow(QStringLiteral("revealHideDelayField"), tr("Hide again after"),
                tr("Time after the pointer leaves the menu bar; never while a revealed item's menu is open."),
                read(&AppSettings::revealHideDelay), change(&AppSettings::revealHideDelay)),
        },
        this);
}

// ---- Permissions

QWidget* SettingsView::makeDiagnosticsGroup()
{
    auto* box = new QGroupBox(tr("%1 Diagnostics").arg(m_coordinator.hidingStatus().desktopName()), this);
    box->setObjectName(QStringLiteral("diagnosticsGroup"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(8);

    auto* row = new QHBoxLayout;
    QLabel* caption = makeCaption(tr("Inspect discovered AXExtrasMenuBar items and coordinates."));
    caption->setWordWrap(true);
    row->addWidget(caption, 1);
    row->addWidget(makeButton(QStringLiteral("runDiagnosticsButton"), tr("Run Diagnostics"),
        [this] { m_coordinator.runDiagnostics(); }));
    m_copyButton = makeButton(QStringLiteral("copyDiagnosticsButton"), tr("Copy"), [this] {
        // The report is looked up at the click, so the latest one is copied; without a report the
        // clipboard is left as it is.
        if (const std::optional<MenuBarDiagnosticReport>& report = m_coordinator.diagnosticReport())
            QGuiApplication::clipboard()->setText(report->formattedText());
    });
    row->addWidget(m_copyButton);
    stack->addLayout(row);

    const QColor primary = SystemColors::of(*this).label();
    m_report = new QPlainTextEdit(box);
    m_report->setObjectName(QStringLiteral("diagnosticReport"));
    m_report->setAccessibleName(tr("Diagnostic report"));
    m_report->setReadOnly(true);
    // Comes after setReadOnly(), which sets interaction flags of its own. Keyboard selection is
    // added so that the text can be selected without a mouse.
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_report->setFont(Typography::monospaced(11));
    m_report->setFixedHeight(120);
    // The colours are written into the style sheet as text and do not follow the palette; a
    // palette change reaches them through the rebuild.
    m_report->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: %2; border: none;"
                                           " border-radius: 6px; padding: 8px; }")
                                .arg(css(primary), css(withAlpha(primary, 0.05))));
    stack->addWidget(m_report);
    return box;
}

// ---- Following the state

void SettingsView::showSettings()
{
    // Rereads the whole set of controls whichever setting changed. That is harmless for toggles
    // and pickers, whose handlers listen to clicked and activated, signals that the setters here
    // do not emit.
    for (const Toggle& toggle : m_toggles)
        toggle.box->setChecked(toggle.isOn());
    for (const Picker& picker : m_pickers)
        picker.box->setCurrentIndex(picker.selectedIndex());
    for (const SecondsField& field : m_secondsFields) {
        // valueChanged would otherwise answer setValue() by writing the value back to the store,
        // already clamped and rounded to the field's range and decimal. The blocker lasts for one
        // turn of the loop.
        const QSignalBlocker quiet(field.box);
        field.box->setValue(field.seconds());
    }
    const MenuBarHidingStrategy strategy = m_coordinator.store().settings().hidingStrategy;
    // Selection follows the stored strategy alone, so rows that do not match lose their mark in
    // the same pass. If the stored strategy is not among those offered, no row is marked.
    for (HidingStrategyRow* row : m_strategyRows)
        row->setSelected(row->strategy() == strategy);
    // Without hiding, shelves only group the launcher's items.
    m_hidingNote->setText(strategy == MenuBarHidingStrategy::catalogOnly
            ? tr("Nothing is hidden: every item stays in the main menu bar, whichever shelf it is on.")
            : tr("Any item moved off Always Visible (into Hidden or custom shelves) is hidden from the main "
                 "menu bar."));
}

void SettingsView::showEngineStatus()
{
    m_engineStatus->setText(tr("Engine Status: %1").arg(m_coordinator.hidingStatus().statusSummary()));
}

void SettingsView::showPermissions()
{
    // Both cards are refreshed whichever permission changed, so the two signals can share this
    // slot.
    const PermissionManager& permissions = m_coordinator.permissions();
    m_accessibilityCard->setGood(permissions.isAccessibilityGranted());
    m_screenRecordingCard->setGood(permissions.isScreenRecordingGranted());
}

void SettingsView::showDiagnostics()
{
    // Without a report the copy button and the text field are both hidden, and the field is
    // emptied so that no earlier report lingers in it.
    const std::optional<MenuBarDiagnosticReport>& report = m_coordinator.diagnosticReport();
    m_copyButton->setVisible(report.has_value());
    m_report->setVisible(report.has_value());
    m_report->setPlainText(report ? report->formattedText() : QString());
}

} // namespace tuckbay::ui
