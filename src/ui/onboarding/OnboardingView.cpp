/*
 * Runs a three-step walkthrough in one fixed-size widget. build() lays out header, page area and
 * footer, showStep() fills them for m_step, and showPage() replaces the page between them. A
 * palette change runs build() again, so what must survive lives in m_step, m_openAtLogin and
 * m_requestedScreenRecording, not in the widgets. The buttons move m_step through setStep() and
 * hand choices to the coordinator. While the view is shown, a timer refreshes the permissions on
 * the last step, and their change signals lead back to showPage(). Finishing and relaunching are
 * left to whoever receives the signals.
 */
#include "ui/onboarding/OnboardingView.h"

#include "app/AppCoordinator.h"
#include "core/async/Clock.h"
#include "core/permissions/PermissionManager.h"
#include "core/storage/ShelfStore.h"
#include "ui/common/Buttons.h"
#include "ui/common/RebuildOnPaletteChange.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"
#include "ui/onboarding/StepDots.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr QSize viewSize(520, 470);
    constexpr double appIconPoints = 64;
    constexpr double dividerAlpha = 0.08;

    // A rounded rectangle behind content, outlined inside its edge when `border` is not transparent.
    QWidget* card(
        const QString& objectName, const QColor& fill, const QColor& border, double radius, QWidget* parent)
    {
        auto* result = new QWidget(parent);
        result->setObjectName(objectName);
        result->setAttribute(Qt::WA_StyledBackground);
        // The rule names the object, so labels and buttons inside the card do not take on its fill
        // and border. The name must therefore be a plain style sheet identifier, without dots.
        result->setStyleSheet(
            QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                .arg(objectName, css(fill), css(border))
                .arg(radius));
        return result;
    }

    // A symbol on a square of its tint.
    QLabel* symbolTile(
        const QString& symbol, double points, const QColor& tint, double side, double radius, QWidget* parent)
    {
        auto* tile = new QLabel(parent);
        // Drawn for the parent's pixel ratio as it is now; the tile keeps this pixmap until its
        // page is made again.
        tile->setPixmap(Symbols::pixmap(symbol, points, tint, parent->devicePixelRatioF()));
        tile->setAlignment(Qt::AlignCenter);
        tile->setFixedSize(QSizeF(side, side).toSize());
        tile->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                .arg(css(withAlpha(tint, 0.16)))
                                .arg(radius));
        return tile;
    }

    // Hands the same label back, so that it can be wrapped around label() inside an addWidget()
    // call.
    QLabel* wrapping(QLabel* label)
    {
        label->setWordWrap(true);
        return label;
    }

} // namespace

// The start step is clamped because m_step indexes the text arrays in showStep(): 7 becomes 2, and
// -1 becomes 0. The stored settings are read here once; afterwards m_openAtLogin holds the user's
// choice.
OnboardingView::OnboardingView(AppCoordinator& coordinator, Clock& clock, int initialStep, QWidget* parent)
    : QWidget(parent)
    , m_coordinator(coordinator)
    , m_clock(clock)
    , m_step(std::clamp(initialStep, 0, stepCount - 1))
    // A first run suggests starting at login; a later one shows what the system has.
    , m_openAtLogin(coordinator.launchAtLogin() || !coordinator.store().settings().hasCompletedOnboarding)
{
    setObjectName(QStringLiteral("onboardingView"));
    setFixedSize(viewSize);
    // This layout must exist before build(), which adds the content through layout(). It stays for
    // the life of the view while the content inside it is replaced.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    build();
    rebuildOnPaletteChange(*this, [this] { build(); });

    // Only the last step shows permissions; elsewhere the next visit to it reads them afresh.
    const auto showPermissions = [this] {
        if (m_step == 2)
            showPage();
    };
    // With the view as the receiver, Qt drops both connections when it is destroyed, so the
    // captured pointer is not used after that.
    PermissionManager& permissions = m_coordinator.permissions();
    connect(&permissions, &PermissionManager::isAccessibilityGrantedChanged, this, showPermissions);
    connect(&permissions, &PermissionManager::isScreenRecordingGrantedChanged, this, showPermissions);
}

// Everything on screen in the colours of the palette of the moment.
void OnboardingView::build()
{
    // The scroll area is a child of the content being discarded. Clearing its pointer keeps
    // showPage() from discarding it a second time; the header and footer pointers are overwritten
    // further down.
    if (m_content) {
        discardLater(m_content);
        m_pageScroll = nullptr;
    }
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(divider(m_content, dividerAlpha));
    m_pageArea = new QVBoxLayout;
    m_pageArea->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the page all the height that the header, footer and dividers leave.
    column->addLayout(m_pageArea, 1);
    column->addWidget(divider(m_content, dividerAlpha));
    column->addWidget(makeFooter());
    // Must come after the header, page area and footer are made, since it writes to the labels and
    // buttons they create and adds the page to m_pageArea.
    showStep();
    m_content->show(); // the window may be on screen already
}

// Makes the title and counter without text; showStep() fills them in. Both sit in cell 0,0 of the
// grid, so a longer counter does not push the title off centre.
QWidget* OnboardingView::makeHeader()
{
    const SystemColors colors = SystemColors::of(*this);
    auto* header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("header"));
    // The counter lies over the title's row, which stays centred in the whole width.
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(18, 12, 18, 10);
    m_title = label(QString(), Typography::font(12, QFont::Medium), colors.secondaryLabel(), header);
    m_title->setObjectName(QStringLiteral("stepTitle"));
    grid->addWidget(m_title, 0, 0, Qt::AlignCenter);
    m_counter = label(QString(), Typography::monospaced(11.5), colors.tertiaryLabel(), header);
    m_counter->setObjectName(QStringLiteral("stepCounter"));
    grid->addWidget(m_counter, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return header;
}

// Puts Back, the dots and the primary button in a row, with equal stretches on both sides of the
// dots. The primary button has no text until showStep() sets it for the current step.
QWidget* OnboardingView::makeFooter()
{
    auto* footer = new QWidget(m_content);
    footer->setObjectName(QStringLiteral("footer"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(22, 14, 22, 14);

    m_backButton = new QPushButton(tr("← Back"), footer);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setAccessibleName(tr("Back"));
    m_backButton->setFont(Typography::font(12.5, QFont::Medium));
    m_backButton->setFlat(true);
    m_backButton->setCursor(Qt::PointingHandCursor);
    m_backButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; }")
                                    .arg(css(SystemColors::of(*this).secondaryLabel())));
    // Hidden on the first step, it still holds its place, so that nothing else moves.
    QSizePolicy keepsPlace = m_backButton->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_backButton->setSizePolicy(keepsPlace);
    // Reads m_step at the time of the click: step 2 goes to 1, and the lower bound keeps the index
    // from going below 0.
    connect(m_backButton, &QPushButton::clicked, this, [this] { setStep(std::max(m_step - 1, 0)); });
    row->addWidget(m_backButton, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_dots = new StepDots(stepCount, m_step, footer);
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_primaryButton = prominentButton(QString(), Typography::font(13), ControlSize::regular, footer);
    m_primaryButton->setObjectName(QStringLiteral("primaryButton"));
    // Qt answers Return for a default button only inside a QDialog; here keyPressEvent() does that
    // work.
    m_primaryButton->setDefault(true);
    connect(m_primaryButton, &QPushButton::clicked, this, &OnboardingView::handlePrimaryAction);
    row->addWidget(m_primaryButton, 0, Qt::AlignVCenter);
    return footer;
}

// Takes the step as given, without clamping. Its callers pass values from 0 to 2, and a new caller
// must do the same, because showStep() uses it as an array index.
void OnboardingView::setStep(int step)
{
    m_step = step;
    showStep();
}

// Brings the header and footer in line with m_step, then makes the page. It changes no state of
// the walkthrough, so build() can call it again at the same step.
void OnboardingView::showStep()
{
    // A further step needs an entry in both arrays, a branch in showPage() and a case in
    // handlePrimaryAction(). The arrays are sized by stepCount, so a forgotten entry compiles and
    // shows as empty text.
    const QString titles[stepCount]
        = { tr("Welcome to Tuckbay"), tr("Open at Login"), tr("Menu Bar Permissions") };
    const QString primaryTexts[stepCount]
        = { tr("Get Started →"), tr("Continue →"), tr("Start Using Tuckbay") };
    m_title->setText(titles[m_step]);
    // Steps count from 0 inside and from 1 on screen, so m_step 1 reads "2 of 3". The 3 is part of
    // the translated text and does not follow stepCount.
    m_counter->setText(tr("%1 of 3").arg(m_step + 1));
    m_backButton->setVisible(m_step > 0);
    m_backButton->setEnabled(m_step > 0);
    m_dots->setStep(m_step);
    // The dots say nothing to a screen reader by themselves, so they take the counter's wording,
    // which must be set first.
    m_dots->setAccessibleName(m_counter->text());
    m_primaryButton->setText(primaryTexts[m_step]);
    m_primaryButton->setAccessibleName(primaryTexts[m_step]);
    showPage();
}

// The current step's content, made afresh. The old one may hold the control whose click led here. Where
// longer texts wrap to more lines than the window holds, the step scrolls rather than cutting them off.
void OnboardingView::showPage()
{
    if (m_pageScroll)
        discardLater(m_pageScroll);
    // The status label belongs to the login page and goes with it. makeLoginStep() sets the
    // pointer again; on the other steps it stays null.
    m_loginStatus = nullptr;
    QWidget* page = m_step == 0 ? makeWelcomeStep() : m_step == 1 ? makeLoginStep() : makePermissionsStep();
    m_pageScroll = new QScrollArea(m_content);
    m_pageScroll->setObjectName(QStringLiteral("stepScroll"));
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, so its labels wrap there, and with the horizontal bar
    // off a long text can only grow downwards.
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageScroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    // The scroll area takes the page over from m_content, so discarding the scroll area later
    // takes the page with it.
    m_pageScroll->setWidget(page);
    m_pageArea->addWidget(m_pageScroll);
    m_pageScroll->show(); // the layout would show it only on the next turn of the event loop
}

// Moves forward by one step, or asks to finish on the last. Mouse clicks and the Return key both
// arrive here through the primary button.
void OnboardingView::handlePrimaryAction()
{
    switch (m_step) {
    case 0:
        setStep(1);
        break;
    case 1: {
        // The choice is applied here, on the way forward. Going Back from the login step leaves
        // the system's login item as it was, though m_openAtLogin still remembers the switch.
        m_coordinator.setLaunchAtLogin(m_openAtLogin);
        setStep(2);
        break;
    }
    // The view neither closes itself nor marks onboarding as done here; it only emits the signal.
    default:
        emit finishRequested();
        break;
    }
}

// Return finishes the step from wherever the keyboard is, as the window's default button.
void OnboardingView::keyPressEvent(QKeyEvent* event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. The event gets here once the
    // focused child has let it pass; other keys go on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_primaryButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The window has no title bar to hold: its background moves it.
void OnboardingView::mousePressEvent(QMouseEvent* event)
{
    // A press on a button is taken by that button and does not start a move. windowHandle() is
    // null until the native window exists, in which case the press takes the ordinary route.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Permissions are granted in the system's settings, so the last step reads them again every second.
void OnboardingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Assigning replaces the timer of an earlier show, so the view never holds two. A tick does
    // not rebuild the page itself: that happens when the permission manager signals a change, so
    // the scroll position survives quiet ticks.
    m_pollTimer = m_clock.startRepeating(Clock::Seconds(1), [this] {
        if (m_step == 2)
            m_coordinator.permissions().refresh();
    });
}

void OnboardingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nothing is polled while the view is hidden; the next showEvent() starts a new timer.
    m_pollTimer.reset();
}

void OnboardingView::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

// ---- Welcome

QWidget* OnboardingView::makeWelcomeStep()
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();
    const QColor secondary = colors.secondaryLabel();
    auto* page = new QWidget(m_content);
    page->setObjectName(QStringLiteral("welcomeStep"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(26, 22, 26, 22);
    column->setSpacing(18);

    auto* intro = new QHBoxLayout;
    intro->setSpacing(16);
    auto* icon = new QLabel(page);
    icon->setObjectName(QStringLiteral("appIcon"));
    icon->setFixedSize(QSizeF(appIconPoints, appIconPoints).toSize());
    // The pixel ratio keeps the icon sharp: 64 points at a ratio of 2 ask for 128 pixels. The
    // fixed size above holds the icon's place even if the application has no window icon.
    icon->setPixmap(QApplication::windowIcon().pixmap(icon->size(), devicePixelRatioF()));
    intro->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(label(tr("Welcome to Tuckbay"), Typography::font(19, QFont::DemiBold), primary, page));
    texts->addWidget(
        wrapping(label(tr("Tame your crowded Mac menu bar with customizable labeled shelves, optional "
                          "app names, and native macOS 27 hiding."),
            Typography::font(13), secondary, page)));
    // The texts get the width left beside the icon, and their labels wrap within it.
    intro->addLayout(texts, 1);
    column->addLayout(intro);

    auto* features = new QVBoxLayout;
    features->setSpacing(10);
    features->addWidget(makeFeatureRow(QStringLiteral("square.stack.3d.up.fill"), colors.purple(),
        tr("Custom Labeled Shelves"),
        tr("Keep daily essentials on the bar and drag the rest into Hidden, AI Agents, Utilities, or "
           "your own "
           "shelves."),
        page));
    features->addWidget(
        makeFeatureRow(QStringLiteral("textformat.abc"), colors.blue(), tr("Know Every Icon by Name"),
            tr("Display readable app names & custom aliases inside the shelf while your main menu bar stays "
               "icons-only."),
            page));
    column->addLayout(features);
    // Takes up the spare height, so that the content stays together at the top of the page.
    column->addStretch(1);
    return page;
}

QWidget* OnboardingView::makeFeatureRow(
    const QString& symbol, const QColor& tint, const QString& title, const QString& subtitle, QWidget* parent)
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();
    // Only the part before the first dot goes into the object name, because a dot would start a
    // class selector in the card's style sheet: "square.stack.3d.up.fill" gives "feature_square".
    // Rows whose symbols begin alike would share a name.
    QWidget* row = card(QStringLiteral("feature_") + symbol.section('.', 0, 0), withAlpha(primary, 0.05),
        Qt::transparent, 11, parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(12);
    layout->addWidget(symbolTile(symbol, 13, tint, 30, 8, row), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, Typography::font(13, QFont::DemiBold), primary, row));
    texts->addWidget(wrapping(label(subtitle, Typography::font(11.5), colors.secondaryLabel(), row)));
    layout->addLayout(texts, 1);
    return row;
}

// ---- Start at login

QWidget* OnboardingView::makeLoginStep()
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();
    const QColor secondary = colors.secondaryLabel();
    const QColor accent = colors.accent();
    auto* page = new QWidget(m_content);
    page->setObjectName(QStringLiteral("loginStep"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(26, 22, 26, 22);
    column->setSpacing(18);

    auto* intro = new QVBoxLayout;
    intro->setSpacing(5);
    intro->addWidget(
        wrapping(label(tr("Start Tuckbay at Login"), Typography::font(18, QFont::DemiBold), primary, page)));
    intro->addWidget(
        wrapping(label(tr("Keep your menu bar tidy automatically every time you sign in to your Mac."),
            Typography::font(13), secondary, page)));
    column->addLayout(intro);

    QWidget* loginCard
        = card(QStringLiteral("loginCard"), withAlpha(primary, 0.05), withAlpha(primary, 0.08), 12, page);
    auto* cardColumn = new QVBoxLayout(loginCard);
    cardColumn->setContentsMargins(14, 14, 14, 14);
    cardColumn->setSpacing(10);
    auto* choice = new QHBoxLayout;
    choice->setSpacing(12);
    choice->addWidget(symbolTile(QStringLiteral("arrow.up.right.square.fill"), 17, accent, 38, 10, loginCard),
        0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString choiceTitle = tr("Open Tuckbay at Login");
    texts->addWidget(
        wrapping(label(choiceTitle, Typography::font(13.5, QFont::DemiBold), primary, loginCard)));
    // Left empty until setOpenAtLogin() runs at the end of this method, which keeps the two
    // wordings in one place.
    m_loginStatus = wrapping(label(QString(), Typography::font(11.5), secondary, loginCard));
    m_loginStatus->setObjectName(QStringLiteral("loginStatus"));
    texts->addWidget(m_loginStatus);
    choice->addLayout(texts, 1);
    auto* toggle = new QCheckBox(loginCard);
    toggle->setObjectName(QStringLiteral("openAtLoginSwitch"));
    toggle->setAccessibleName(choiceTitle);
    // Set before the connection below, so that the starting value does not count as a change made
    // by the user.
    toggle->setChecked(m_openAtLogin);
    connect(toggle, &QCheckBox::toggled, this, &OnboardingView::setOpenAtLogin);
    choice->addWidget(toggle, 0, Qt::AlignVCenter);
    cardColumn->addLayout(choice);
    cardColumn->addWidget(divider(loginCard, dividerAlpha));
    cardColumn->addWidget(
        wrapping(label(tr("Uses native macOS Login Items — toggle off anytime in Settings."),
            Typography::font(11.5), secondary, loginCard)));
    column->addWidget(loginCard);

    QWidget* tip = card(QStringLiteral("tipBox"), withAlpha(primary, 0.04), Qt::transparent, 12, page);
    auto* tipRow = new QHBoxLayout(tip);
    tipRow->setContentsMargins(13, 13, 13, 13);
    tipRow->setSpacing(10);
    QLabel* bulb = symbolLabel(QStringLiteral("lightbulb.fill"), 13, secondary, tip);
    // Lowered a point, to sit on the first line of text.
    bulb->setFixedHeight(bulb->height() + 1);
    bulb->setContentsMargins(0, 1, 0, 0);
    bulb->setAlignment(Qt::AlignBottom);
    tipRow->addWidget(bulb, 0, Qt::AlignTop);
    tipRow->addWidget(
        wrapping(label(tr("Tip: Hold ⌘ and drag Tuckbay's icon in the menu bar to position it at the "
                          "left edge of your visible items, or press ⌥⌘M from any app to toggle "
                          "your shelf."),
            Typography::font(11.5), secondary, tip)),
        1);
    column->addWidget(tip);
    column->addStretch(1);
    // Stores the value it already has; the call is there for the status text and needs
    // m_loginStatus to be set.
    setOpenAtLogin(m_openAtLogin);
    return page;
}

// Only the choice: the login item itself changes when the user goes on.
void OnboardingView::setOpenAtLogin(bool open)
{
    // Needs the login page to be the current one, since it writes to m_loginStatus without a null
    // check. Its callers are that page's switch and makeLoginStep().
    m_openAtLogin = open;
    m_loginStatus->setText(open ? tr("Enabled · Launches quietly in your menu bar")
                                : tr("Off · Open Tuckbay manually from Applications"));
}

// ---- Permissions

QWidget* OnboardingView::makePermissionsStep()
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();
    const QColor secondary = colors.secondaryLabel();
    PermissionManager& permissions = m_coordinator.permissions();
    auto* page = new QWidget(m_content);
    page->setObjectName(QStringLiteral("permissionsStep"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(26, 22, 26, 22);
    column->setSpacing(14);

    auto* intro = new QVBoxLayout;
    intro->setSpacing(4);
    intro->addWidget(
        wrapping(label(tr("Menu Bar Permissions"), Typography::font(17, QFont::DemiBold), primary, page)));
    intro->addWidget(
        wrapping(label(tr("Grant Accessibility so Tuckbay can discover your icons and open their menus "
                          "on click. Screen Recording is optional for live menu bar icon previews."),
            Typography::font(12.5), secondary, page)));
    column->addLayout(intro);

    QPushButton* grant
        = prominentButton(tr("Grant Accessibility…"), Typography::font(11.5), ControlSize::small, page);
    grant->setObjectName(QStringLiteral("grantAccessibilityButton"));
    // This request goes straight to the permission manager, while the Screen Recording button
    // below goes through enableLiveIcons(), which has state to record first.
    connect(grant, &QPushButton::clicked, &permissions, &PermissionManager::requestAccessibility);
    column->addWidget(makePermissionTile(QStringLiteral("accessibilityTile"), tr("Accessibility"),
        permissions.isAccessibilityGranted(), tr("Required"),
        tr("Reads active menu bar items, app names, and forwards clicks cleanly."), grant, page));

    QPushButton* enable
        = prominentButton(tr("Enable Live Icons…"), Typography::font(11.5), ControlSize::small, page);
    enable->setObjectName(QStringLiteral("enableLiveIconsButton"));
    connect(enable, &QPushButton::clicked, this, &OnboardingView::enableLiveIcons);
    column->addWidget(makePermissionTile(QStringLiteral("screenRecordingTile"),
        tr("Live Menu Bar Icons (Screen Recording)"), permissions.isScreenRecordingGranted(), tr("Optional"),
        tr("Why macOS asks for Screen Recording: To show live menu bar icon updates (like sync checkmarks, "
           "badges, or status indicators) when you open the shelf. Nothing is ever recorded or sent off your "
           "Mac. This is optional if you just want regular app icons without live updates."),
        enable, page));

    // The relaunch row appears once Screen Recording was asked for in this view and is still
    // missing. The flag is not stored, so a new view starts without the row, and a grant removes
    // it.
    if (m_requestedScreenRecording && !permissions.isScreenRecordingGranted())
        column->addWidget(makeRelaunchRow(page));
    column->addStretch(1);
    return page;
}

// The button shows only while the permission is missing.
QWidget* OnboardingView::makePermissionTile(const QString& objectName, const QString& title, bool granted,
    const QString& missingBadge, const QString& description, QPushButton* button, QWidget* parent)
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();
    QWidget* tile = card(objectName, withAlpha(primary, 0.05), withAlpha(primary, 0.08), 11, parent);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(wrapping(label(title, Typography::font(13.5, QFont::DemiBold), primary, tile)));
    const QColor tint = granted ? colors.green() : colors.orange();
    auto* badge = new QLabel(granted ? tr("Granted ✓") : missingBadge, tile);
    badge->setObjectName(objectName + QStringLiteral("Badge"));
    badge->setFont(Typography::font(11, QFont::DemiBold));
    badge->setContentsMargins(8, 2, 8, 2);
    // Half the height rounds the ends fully: a badge 20 high gets a radius of 10. The size hint is
    // read after the font and margins are set, because both change it.
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                             .arg(css(tint), css(withAlpha(tint, granted ? 0.18 : 0.16)))
                             .arg(badge->sizeHint().height() / 2));
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    column->addWidget(wrapping(label(description, Typography::font(11.5), colors.secondaryLabel(), tile)));

    // The button was made as a child of the page and moves into the tile. Qt hides a widget when
    // its parent changes, so visibility must be set after this. A hidden button takes no room in
    // the column.
    button->setParent(tile);
    button->setVisible(!granted);
    column->addWidget(button, 0, Qt::AlignLeft);
    return tile;
}

QWidget* OnboardingView::makeRelaunchRow(QWidget* parent)
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("relaunchRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapping(label(tr("macOS may ask to relaunch Tuckbay after granting Screen Recording."),
                          Typography::font(11), colors.secondaryLabel(), row)),
        1);
    const QString text = tr("Relaunch & Finish");
    // Doubled, the ampersand shows as itself rather than marking a shortcut key.
    auto* relaunch = new QPushButton(QString(text).replace(u'&', QStringLiteral("&&")), row);
    relaunch->setObjectName(QStringLiteral("relaunchButton"));
    // Screen readers get the text with its single ampersand.
    relaunch->setAccessibleName(text);
    relaunch->setFont(Typography::font(11.5));
    relaunch->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                           " border-radius: 5px; padding: 3px 9px; }")
                                .arg(css(primary), css(withAlpha(primary, 0.1))));
    connect(relaunch, &QPushButton::clicked, this, &OnboardingView::relaunchAndFinish);
    layout->addWidget(relaunch, 0, Qt::AlignVCenter);
    return row;
}

// Granting Screen Recording may make the system restart Tuckbay: onboarding counts as done at once, and
// the next start finishes it.
void OnboardingView::enableLiveIcons()
{
    // Set before showPage(), which reads it to decide on the relaunch row.
    m_requestedScreenRecording = true;
    m_coordinator.finishOnboardingAfterRelaunch();
    m_coordinator.permissions().requestScreenRecording();
    // The clicked button sits on the page being replaced here, which is why showPage() discards
    // the old page later rather than at once.
    showPage();
}

void OnboardingView::relaunchAndFinish()
{
    // Repeats the call enableLiveIcons() made, and does so before the signal, so that the state is
    // recorded before anyone starts the relaunch.
    m_coordinator.finishOnboardingAfterRelaunch();
    emit relaunchRequested();
}

} // namespace tuckbay::ui
