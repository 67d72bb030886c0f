#include "ui/shelf/ShelfRootView.h"

#include "app/AppCoordinator.h"
#include "core/menubar/HidingStatus.h"
#include "core/models/RawValueEnum.h"
#include "core/models/SearchMatch.h"
#include "core/permissions/PermissionManager.h"
#include "core/storage/ShelfStore.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/Typography.h"
#include "ui/shelf/DragEdgeScroller.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfSectionView.h"
#include "ui/shelf/VisualEffectBackground.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double panelRadius = 16;
    // The panel's outline at half its strength.
    constexpr double dividerAlpha = 0.5 * 0.16;
    constexpr int toastLift = 42;
    constexpr int toastSideMargin = 16;
    constexpr int fullTurnMilliseconds = 700;
    constexpr int transitionMilliseconds = 160;

    // A plain button showing one symbol, with its tooltip (or, without one, `name`) as its accessible name.
    QToolButton* symbolButton(
        const QString& symbol, double points, const QColor& color, const QString& name, QWidget* parent)
    {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setIcon(Symbols::pixmap(symbol, points, color, parent->devicePixelRatioF()));
        button->setIconSize(QSizeF(points, points).toSize());
        button->setAccessibleName(name);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }

    // The platform's prominent bordered button at small size: the accent behind white text.
    QPushButton* prominentButton(const QString& text, const QColor& accent, QWidget* parent)
    {
        auto* button = new QPushButton(text, parent);
        button->setFont(Typography::font(11.5, QFont::Medium));
        button->setAccessibleName(text);
        button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                             " border-radius: 5px; padding: 3px 9px; }"
                                             "QPushButton:disabled { background: %2; }")
                                  .arg(css(accent), css(withAlpha(accent, 0.4))));
        return button;
    }

    QPushButton* plainTextButton(const QString& text, const QColor& color, QWidget* parent)
    {
        auto* button = new QPushButton(text, parent);
        button->setFont(Typography::font(11.5));
        button->setAccessibleName(text);
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 3px 4px; }").arg(css(color)));
        return button;
    }

    // The platform's bordered text field.
    QLineEdit* textField(const QString& placeholder, const QColor& primary, QWidget* parent)
    {
        auto* field = new QLineEdit(parent);
        field->setPlaceholderText(placeholder);
        field->setAccessibleName(placeholder);
        field->setFont(Typography::font(12));
        field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px;"
                                            " padding: 2px 5px; background: %2; }")
                                 .arg(css(withAlpha(primary, 0.18)), css(withAlpha(primary, 0.04))));
        return field;
    }

    // A full turn of the symbol about its centre, in a frame of the same size.
    QPixmap rotated(const QPixmap& pixmap, double degrees)
    {
        if (pixmap.isNull())
            return pixmap;
        QPixmap result(pixmap.size());
        result.setDevicePixelRatio(pixmap.devicePixelRatio());
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = QRectF(QPointF(), pixmap.deviceIndependentSize()).center();
        painter.translate(centre);
        painter.rotate(degrees);
        painter.translate(-centre);
        painter.drawPixmap(0, 0, pixmap);
        return result;
    }

    // A 14-point circle of the accent, ringed 2 points outside while it is the chosen one.
    QPixmap accentSwatch(ShelfAccentColor accent, bool chosen, const QColor& ring, qreal devicePixelRatio)
    {
        const double side = 22;
        QPixmap result(QSizeF(side * devicePixelRatio, side * devicePixelRatio).toSize());
        result.setDevicePixelRatio(devicePixelRatio);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(side / 2, side / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(displayColor(accent));
        painter.drawEllipse(centre, 7, 7);
        if (chosen) {
            painter.setPen(QPen(ring, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, 9, 9);
        }
        return result;
    }

    // A band across the panel on a tint, as the banners, composer and alias editor are.
    QWidget* band(const QString& objectName, const QColor& fill, QWidget* parent)
    {
        auto* result = new QWidget(parent);
        result->setObjectName(objectName);
        result->setAttribute(Qt::WA_StyledBackground);
        result->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName, css(fill)));
        return result;
    }

} // namespace

ShelfRootView::ShelfRootView(
    AppCoordinator& coordinator, ShelfStore& store, const HidingStatus& hidingStatus, QWidget* parent)
    : QWidget(parent)
    , m_coordinator(coordinator)
    , m_store(store)
    , m_hidingStatus(hidingStatus)
    , m_newShelfAccent(AppCoordinator::defaultNewShelfAccent)
{
    setObjectName(QStringLiteral("shelfRoot"));
    // Beneath everything else, the first child.
    m_background = new VisualEffectBackground(VisualEffectBackground::Material::popover,
        VisualEffectBackground::BlendingMode::behindWindow, panelRadius, this);
    m_background->setObjectName(QStringLiteral("background"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);

    m_refreshSpin = new QVariantAnimation(this);
    m_refreshSpin->setObjectName(QStringLiteral("refreshSpin"));
    m_refreshSpin->setStartValue(0.0);
    m_refreshSpin->setEndValue(360.0);
    m_refreshSpin->setDuration(fullTurnMilliseconds);
    m_refreshSpin->setLoopCount(-1);
    connect(m_refreshSpin, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& angle) { setRefreshAngle(angle.toDouble()); });

    m_toastMotion = new QVariantAnimation(this);
    m_toastMotion->setObjectName(QStringLiteral("toastMotion"));
    m_toastMotion->setDuration(transitionMilliseconds);
    m_toastMotion->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_toastMotion, &QVariantAnimation::valueChanged, this, &ShelfRootView::placeToast);
    connect(m_toastMotion, &QVariantAnimation::finished, this, [this] {
        if (!m_coordinator.statusToast())
            m_toast->hide();
    });

    // The composer opens by growing to its height and closes by shrinking away.
    m_composerMotion = new QVariantAnimation(this);
    m_composerMotion->setObjectName(QStringLiteral("composerMotion"));
    m_composerMotion->setDuration(transitionMilliseconds);
    m_composerMotion->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_composerMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& open) {
        m_composer->setMaximumHeight(int(open.toDouble() * m_composer->sizeHint().height()));
    });
    connect(m_composerMotion, &QVariantAnimation::finished, this, [this] {
        m_composer->setVisible(m_isAddingShelf);
        m_composer->setMaximumHeight(QWIDGETSIZE_MAX);
    });

    build();

    // Only what the panel shows: the badge's own ticks and the store's bookkeeping do not rebuild it.
    connect(&m_store, &ShelfStore::shelvesChanged, this, &ShelfRootView::updateSections);
    connect(&m_store, &ShelfStore::assignmentsChanged, this, &ShelfRootView::updateSections);
    connect(&m_store, &ShelfStore::liveItemsChanged, this, &ShelfRootView::updateSections);
    connect(&m_store, &ShelfStore::settingsChanged, this, &ShelfRootView::updateSections);
    connect(&m_store, &ShelfStore::itemsThatCannotStayChanged, this, &ShelfRootView::updateSections);
    connect(&m_coordinator.permissions(), &PermissionManager::isAccessibilityGrantedChanged, this,
        &ShelfRootView::updateNotices);
    // The hiding says why it holds back in its status, which changes whenever that reason does.
    connect(&m_hidingStatus, &HidingStatus::statusSummaryChanged, this, &ShelfRootView::updateNotices);
    connect(&m_coordinator, &AppCoordinator::isRefreshingChanged, this, &ShelfRootView::updateRefreshing);
    connect(&m_coordinator, &AppCoordinator::statusToastChanged, this, &ShelfRootView::updateToast);
    connect(&m_coordinator, &AppCoordinator::toastPosted, this, &ShelfRootView::announceToast);

    updateToast();
}

// Everything on screen, in the colours of the palette of the moment; what the user was doing carries over.
void ShelfRootView::build()
{
    const QString query = m_searchField ? m_searchField->text() : QString();
    const QString newShelfName = m_newShelfNameField ? m_newShelfNameField->text() : QString();
    const QString draftAlias = m_aliasField ? m_aliasField->text() : QString();
    if (m_content) {
        // A control of the old content may be the one whose event led here.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
        m_sections.clear();
        m_accentButtons.clear();
    }

    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(divider(this, dividerAlpha));
    m_accessibilityBanner = withDividerBelow(makeAccessibilityBanner());
    column->addWidget(m_accessibilityBanner);
    m_applicationsInstallBanner = withDividerBelow(makeApplicationsInstallBanner());
    column->addWidget(m_applicationsInstallBanner);
    m_editModeBanner = withDividerBelow(makeEditModeBanner());
    column->addWidget(m_editModeBanner);
    column->addWidget(makeSectionsList(), 1);
    m_composer = withDividerAbove(makeComposer());
    column->addWidget(m_composer);
    m_aliasEditor = withDividerAbove(makeAliasEditorBar());
    column->addWidget(m_aliasEditor);
    column->addWidget(withDividerAbove(makeFooter()));

    m_toast = new QLabel(m_content);
    m_toast->setObjectName(QStringLiteral("toast"));
    m_toast->setFont(Typography::font(11.5, QFont::Medium));
    // A notice may quote a path or a name from outside: it is shown as it is, never as markup.
    m_toast->setTextFormat(Qt::PlainText);
    m_toast->setWordWrap(true);
    m_toast->setIndent(0); // the style's padding alone sets the text in from the border
    m_toast->installEventFilter(this);
    m_toastShadow = new QGraphicsDropShadowEffect(m_toast);
    m_toastShadow->setBlurRadius(8);
    m_toastShadow->setOffset(0);
    m_toast->setGraphicsEffect(m_toastShadow);
    // The pointer cannot rest on the notice of the old content any more.
    m_coordinator.setToastHeld(false);
    m_toastMessage = m_coordinator.statusToast().value_or(m_toastMessage);
    m_toast->setVisible(m_coordinator.statusToast().has_value());
    placeToast(); // its style first: the border takes room from the text
    fitToast();

    // Restoring the query must not move the selection as typing one would.
    const std::optional<QString> selected = m_selectedItemID;
    m_searchField->setText(query);
    m_selectedItemID = selected;
    m_newShelfNameField->setText(newShelfName);
    m_aliasField->setText(draftAlias);
    m_composer->setVisible(m_isAddingShelf);
    m_aliasEditor->setVisible(m_aliasEditingItem.has_value());
    showEditMode();
    updateSections();
    updateRefreshing();
    m_content->show(); // the panel may be on screen already
}

void ShelfRootView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_content)
        build();
}

QString ShelfRootView::searchQuery() const
{
    return m_searchField->text();
}

// ---- Header

QWidget* ShelfRootView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(12, 12, 12, 10);
    rows->setSpacing(8);
    rows->addWidget(makeTitleRow());
    rows->addWidget(makeSearchRow());
    return header;
}

QWidget* ShelfRootView::makeTitleRow()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    auto* titleRow = new QWidget(this);
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    QFont titleFont = Typography::font(11, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    QLabel* title = label(tr("TUCKBAY"), titleFont, secondary, titleRow);
    title->setObjectName(QStringLiteral("title"));
    row->addWidget(title);

    m_counters = label(QString(), Typography::monospaced(11), withAlpha(primary, tertiaryAlpha), titleRow);
    m_counters->setObjectName(QStringLiteral("counters"));
    row->addWidget(m_counters);
    row->addStretch(1);

    const QString refreshTip = tr("Refresh live menu bar items");
    m_refreshButton = symbolButton(QStringLiteral("arrow.clockwise"), 11.5, secondary, refreshTip, titleRow);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setToolTip(refreshTip);
    m_refreshButton->setFixedSize(24, 24);
    connect(m_refreshButton, &QToolButton::clicked, &m_coordinator, &AppCoordinator::refresh);
    row->addWidget(m_refreshButton);

    m_editButton = new QPushButton(titleRow);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    m_editButton->setFont(Typography::font(11.5, QFont::Medium));
    m_editButton->setCursor(Qt::PointingHandCursor);
    connect(m_editButton, &QPushButton::clicked, this, [this] { setEditMode(!m_isEditMode); });
    row->addWidget(m_editButton);

    const QString settingsTip = tr("Tuckbay Settings");
    QToolButton* settings = symbolButton(QStringLiteral("gearshape"), 12.5, secondary, settingsTip, titleRow);
    settings->setObjectName(QStringLiteral("settingsButton"));
    settings->setToolTip(settingsTip);
    settings->setFixedSize(24, 24);
    connect(settings, &QToolButton::clicked, this, [this] {
        m_coordinator.requestCloseShelf();
        m_coordinator.requestOpenSettings();
    });
    row->addWidget(settings);
    return titleRow;
}

QWidget* ShelfRootView::makeSearchRow()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    QWidget* search = band(QStringLiteral("searchRow"), withAlpha(primary, 0.06), this);
    search->setStyleSheet(
        QStringLiteral("#searchRow { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(css(withAlpha(primary, 0.06)), css(withAlpha(primary, 0.09))));
    auto* row = new QHBoxLayout(search);
    row->setContentsMargins(9, 6, 9, 6);
    row->setSpacing(6);
    row->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), 11.5, secondary, search));

    m_searchField = new QLineEdit(search);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setFrame(false);
    m_searchField->setPlaceholderText(tr("Filter apps across all shelves…"));
    m_searchField->setAccessibleName(m_searchField->placeholderText());
    m_searchField->setFont(Typography::font(12));
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    row->addWidget(m_searchField, 1);

    m_clearSearchButton
        = symbolButton(QStringLiteral("xmark.circle.fill"), 11.5, secondary, tr("Clear"), search);
    m_clearSearchButton->setObjectName(QStringLiteral("clearSearchButton"));
    m_clearSearchButton->setToolTip(tr("Clear"));
    m_clearSearchButton->hide();
    connect(m_clearSearchButton, &QToolButton::clicked, m_searchField, &QLineEdit::clear);
    row->addWidget(m_clearSearchButton);

    // A new query chooses its best match, so that typing and Return open it.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& query) {
        m_clearSearchButton->setVisible(!query.isEmpty());
        m_selectedItemID.reset();
        updateSections();
        if (!query.trimmed().isEmpty())
            selectBestMatch(query);
    });
    return search;
}

void ShelfRootView::setRefreshAngle(double degrees)
{
    const QColor secondary = withAlpha(palette().color(QPalette::WindowText), secondaryAlpha);
    m_refreshButton->setIcon(rotated(
        Symbols::pixmap(QStringLiteral("arrow.clockwise"), 11.5, secondary, devicePixelRatioF()), degrees));
    m_refreshButton->setProperty("angle", degrees);
}

void ShelfRootView::updateRefreshing()
{
    if (m_coordinator.isRefreshing()) {
        m_refreshSpin->start();
        return;
    }
    m_refreshSpin->stop();
    setRefreshAngle(0);
}

// ---- Banners

QWidget* ShelfRootView::withDividerBelow(QWidget* content)
{
    auto* box = new QWidget(this);
    box->setObjectName(content->objectName() + QStringLiteral("Box"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(content);
    column->addWidget(divider(box, dividerAlpha));
    return box;
}

QWidget* ShelfRootView::withDividerAbove(QWidget* content)
{
    auto* box = new QWidget(this);
    box->setObjectName(content->objectName() + QStringLiteral("Box"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(divider(box, dividerAlpha));
    column->addWidget(content);
    return box;
}

// Symbol, title over a wrapping message, and room for a button at the end.
QWidget* ShelfRootView::makeBanner(const QString& objectName, const QString& symbol, const QColor& tint,
    const QString& title, const QString& message)
{
    const QColor primary = palette().color(QPalette::WindowText);
    QWidget* banner = band(objectName, withAlpha(tint, 0.10), this);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(10);
    row->addWidget(symbolLabel(symbol, 18, tint, banner));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, Typography::font(12, QFont::DemiBold), primary, banner));
    QLabel* messageLabel = label(message, Typography::font(11), withAlpha(primary, secondaryAlpha), banner);
    messageLabel->setWordWrap(true);
    texts->addWidget(messageLabel);
    row->addLayout(texts, 1);
    row->addSpacing(4);
    return banner;
}

QWidget* ShelfRootView::makeAccessibilityBanner()
{
    QWidget* banner = makeBanner(QStringLiteral("accessibilityBanner"),
        QStringLiteral("hand.raised.circle.fill"), QColor(255, 149, 0), tr("Accessibility Needed"),
        tr("Grant Accessibility so Tuckbay can discover and trigger your menu bar icons."));
    QPushButton* grant = prominentButton(tr("Grant…"), palette().color(QPalette::Highlight), banner);
    grant->setObjectName(QStringLiteral("grantButton"));
    connect(
        grant, &QPushButton::clicked, &m_coordinator.permissions(), &PermissionManager::requestAccessibility);
    banner->layout()->addWidget(grant);
    return banner;
}

QWidget* ShelfRootView::makeApplicationsInstallBanner()
{
    return makeBanner(QStringLiteral("applicationsInstallBanner"), QStringLiteral("folder.badge.gearshape"),
        palette().color(QPalette::Highlight), tr("Install in /Applications to Hide Icons"),
        tr("macOS 27 requires Tuckbay.app to run from /Applications so MenuBarAgent never hides Tuckbay's "
           "own "
           "icon."));
}

QWidget* ShelfRootView::makeEditModeBanner()
{
    const QColor accent = palette().color(QPalette::Highlight);
    QWidget* banner = band(QStringLiteral("editModeBanner"), withAlpha(accent, 0.11), this);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 7, 12, 7);
    row->setSpacing(6);
    row->addWidget(
        symbolLabel(QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"), 11, accent, banner));
    QLabel* text = label(tr("Drag items between shelves, or click an item to rename its alias."),
        Typography::font(11.5, QFont::Medium), accent, banner);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return banner;
}

// ---- Sections

QWidget* ShelfRootView::makeSectionsList()
{
    auto* scroll = new QScrollArea(this);
    m_sectionsList = scroll;
    scroll->setObjectName(QStringLiteral("sectionsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_dragScroller = new DragEdgeScroller(scroll);

    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    m_sectionsLayout = new QVBoxLayout(content);
    m_sectionsLayout->setContentsMargins(12, 12, 12, 12);
    m_sectionsLayout->setSpacing(10);

    const QColor primary = palette().color(QPalette::WindowText);
    m_noMatchNotice = label(QString(), Typography::font(12), withAlpha(primary, secondaryAlpha), content);
    m_noMatchNotice->setObjectName(QStringLiteral("noMatchNotice"));
    m_noMatchNotice->setAlignment(Qt::AlignCenter);
    m_noMatchNotice->setWordWrap(true);
    m_noMatchNotice->setContentsMargins(16, 16, 16, 16);
    m_sectionsLayout->addWidget(m_noMatchNotice);
    m_emptyDiscoveryNotice = makeEmptyDiscoveryNotice();
    m_sectionsLayout->addWidget(m_emptyDiscoveryNotice);
    m_sectionsLayout->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget* ShelfRootView::makeEmptyDiscoveryNotice()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    auto* notice = new QWidget(this);
    notice->setObjectName(QStringLiteral("emptyDiscoveryNotice"));
    auto* column = new QVBoxLayout(notice);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    column->addWidget(
        symbolLabel(QStringLiteral("menubar.rectangle"), 22, secondary, notice), 0, Qt::AlignHCenter);
    QLabel* title = label(
        tr("No third-party menu bar items found yet"), Typography::font(12, QFont::Medium), primary, notice);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* hint
        = label(tr("Click Refresh above, or enable System Items in Settings → General to also include "
                   "Apple system icons."),
            Typography::font(11), secondary, notice);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    return notice;
}

// Each shelf's content is worked out afresh from the store, but only a section whose content changed is
// made again: the others keep their widgets and their own state (a rename under way). Sections that go
// may be the senders of the change, so they go only later.
void ShelfRootView::updateSections()
{
    const AppSettings& settings = m_store.settings();
    const bool includeOffline = m_isEditMode && settings.showOfflineItemsInEditMode;
    const QString query = searchQuery();
    const QList<Shelf>& shelves = m_store.shelves();
    QList<ShelfItemTileView::Destination> destinations;
    for (const Shelf& shelf : shelves)
        destinations.append({ shelf.id, shelf.name });
    QList<ShelfSectionView*> previous = m_sections;
    m_sections.clear();
    for (int index = 0; index < shelves.size(); ++index) {
        const Shelf& shelf = shelves[index];
        QList<ShelfSectionView::Entry> entries;
        for (LiveMenuBarItem& item : m_store.items(shelf.id, query, includeOffline)) {
            const QString displayName = item.displayName(m_store.alias(item.stableID));
            const std::optional<QString> note = menuBarNote(item);
            entries.append({ std::move(item), displayName, note });
        }
        if (!query.isEmpty() && entries.isEmpty())
            continue;
        ShelfSectionView::Content content { shelf, index, int(shelves.size()), std::move(entries),
            destinations, settings.labeledLayout, m_isEditMode };
        const auto kept = std::find_if(previous.begin(), previous.end(), [&](ShelfSectionView* section) {
            return section->content().shelf.id == shelf.id
                && (section->content() == content || section->updateItems(content));
        });
        if (kept != previous.end()) {
            m_sections.append(*kept);
            previous.erase(kept);
            continue;
        }
        auto* section = new ShelfSectionView(std::move(content), m_sectionsLayout->parentWidget());
        connectSection(section, shelf.id);
        m_sections.append(section);
    }
    for (ShelfSectionView* section : std::as_const(previous)) {
        section->hide();
        section->setParent(nullptr);
        section->deleteLater();
    }
    // The list of sections leads the layout, ahead of the notices.
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sectionsLayout->indexOf(m_sections[i]) == i)
            continue;
        m_sectionsLayout->removeWidget(m_sections[i]);
        m_sectionsLayout->insertWidget(i, m_sections[i]);
    }

    showSelection();
    m_noMatchNotice->setText(tr("No items match “%1”").arg(query));
    updateCounters();
    updateNotices();
}

void ShelfRootView::connectSection(ShelfSectionView* section, const QString& shelfID)
{
    m_dragScroller->watch(section);
    connect(section, &ShelfSectionView::toggleCollapseRequested, this,
        [this, shelfID] { m_store.toggleShelfCollapse(shelfID); });
    connect(section, &ShelfSectionView::toggleLabelsRequested, this,
        [this, shelfID] { m_store.toggleShelfLabels(shelfID); });
    connect(section, &ShelfSectionView::moveShelfRequested, this,
        [this, shelfID](int direction) { m_store.moveCustomShelf(shelfID, direction); });
    connect(section, &ShelfSectionView::renameShelfRequested, this,
        [this, shelfID](const QString& name) { m_store.renameShelf(shelfID, name); });
    connect(section, &ShelfSectionView::deleteShelfRequested, this,
        [this, shelfID] { m_store.deleteCustomShelf(shelfID); });
    connect(section, &ShelfSectionView::itemDropped, this,
        [this, shelfID](const QString& rawID) { m_coordinator.moveItem(rawID, shelfID); });
    connect(section, &ShelfSectionView::triggerItemRequested, this,
        [this](const LiveMenuBarItem& item, bool secondary) {
            // A tile may hold the item as an earlier discovery found it.
            const LiveMenuBarItem* current = m_store.liveItem(item.id());
            m_coordinator.handleItemClick(current ? *current : item, secondary);
            // The search has found what it was for: the next opening starts from every shelf.
            if (item.isOnline)
                clearSearch();
        });
    connect(section, &ShelfSectionView::moveItemRequested, &m_coordinator, &AppCoordinator::moveItem);
    connect(section, &ShelfSectionView::renameAliasRequested, this, &ShelfRootView::editAlias);
    connect(
        section, &ShelfSectionView::removeOfflineRequested, &m_store, &ShelfStore::removeOfflineAssignment);
}

QList<ShelfItemTileView*> ShelfRootView::shownTiles() const
{
    QList<ShelfItemTileView*> tiles;
    for (const ShelfSectionView* section : m_sections)
        tiles += section->tiles();
    return tiles;
}

ShelfItemTileView* ShelfRootView::selectedTile() const
{
    const QList<ShelfItemTileView*> tiles = shownTiles();
    const auto selected = std::find_if(tiles.begin(), tiles.end(),
        [this](const ShelfItemTileView* tile) { return tile->item().id() == m_selectedItemID; });
    return selected == tiles.end() ? nullptr : *selected;
}

// From no selection, Down starts at the first tile and Up at the last; at either end the selection stays.
void ShelfRootView::moveSelection(int step)
{
    const QList<ShelfItemTileView*> tiles = shownTiles();
    if (tiles.isEmpty())
        return;
    const qsizetype current = tiles.indexOf(selectedTile());
    const qsizetype index = current < 0 ? (step > 0 ? 0 : tiles.size() - 1)
                                        : std::clamp<qsizetype>(current + step, 0, tiles.size() - 1);
    select(tiles[index]);
}

// Every shelf lists its best matches first; of the best across shelves, the earliest in reading order.
void ShelfRootView::selectBestMatch(const QString& query)
{
    const QString needle = query.trimmed().toLower();
    ShelfItemTileView* best = nullptr;
    std::optional<SearchMatch> bestMatch;
    for (ShelfItemTileView* tile : shownTiles()) {
        const LiveMenuBarItem& item = tile->item();
        const std::optional<SearchMatch> match = searchMatch(
            needle, item.displayName(m_store.alias(item.stableID)), item.appName, item.bundleIdentifier);
        if (match && (!bestMatch || *match < *bestMatch)) {
            best = tile;
            bestMatch = match;
        }
    }
    if (best)
        select(best);
}

void ShelfRootView::select(ShelfItemTileView* tile)
{
    m_selectedItemID = tile->item().id();
    showSelection();
    m_sectionsList->ensureWidgetVisible(tile);
}

// Marks the selected item's tile; a selection whose item is no longer shown is dropped.
void ShelfRootView::showSelection()
{
    bool shown = false;
    for (ShelfItemTileView* tile : shownTiles()) {
        const bool selected = tile->item().id() == m_selectedItemID;
        tile->setSelected(selected);
        shown = shown || selected;
    }
    if (!shown)
        m_selectedItemID.reset();
}

void ShelfRootView::focusSearch()
{
    m_searchField->setFocus(Qt::PopupFocusReason);
}

// The keyboard goes back to the search, where the next Escape is heard.
bool ShelfRootView::cancelEdit()
{
    QWidget* focus = focusWidget();
    if (m_aliasEditingItem && m_aliasEditor->isAncestorOf(focus)) {
        closeAliasEditor();
        focusSearch();
        return true;
    }
    for (ShelfSectionView* section : std::as_const(m_sections)) {
        if (section->isRenamingInline() && section->isAncestorOf(focus)) {
            section->endRename();
            focusSearch();
            return true;
        }
    }
    return false;
}

bool ShelfRootView::clearSearch()
{
    if (m_searchField->text().isEmpty())
        return false;
    m_searchField->clear();
    return true;
}

// Keys the focused control leaves alone arrive here. Return belongs to the text field that has it, unless
// that is the search field, which has no use for it.
void ShelfRootView::keyPressEvent(QKeyEvent* event)
{
    const bool inOtherTextField = qobject_cast<QLineEdit*>(focusWidget()) && focusWidget() != m_searchField;
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        return;
    case Qt::Key_Down:
        moveSelection(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ShelfItemTileView* tile = selectedTile(); tile && !inOtherTextField) {
            tile->click(event->modifiers().testFlag(Qt::ShiftModifier));
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

std::optional<QString> ShelfRootView::menuBarNote(const LiveMenuBarItem& item) const
{
    if (m_store.itemsThatCannotStay().contains(item.id()))
        return tr("can't stay in the menu bar with native hiding");
    return std::nullopt;
}

// Without hiding every item stays in the menu bar, whichever shelf it is on: nothing is tucked away.
void ShelfRootView::updateCounters()
{
    if (m_store.settings().hidingStrategy == MenuBarHidingStrategy::catalogOnly)
        m_counters->setText(tr("%1 visible").arg(m_store.liveItems().size()));
    else
        m_counters->setText(
            tr("%1 visible · %2 tucked").arg(m_store.visibleItemCount()).arg(m_store.tuckedItemCount()));
}

void ShelfRootView::updateNotices()
{
    const bool granted = m_coordinator.permissions().isAccessibilityGranted();
    m_accessibilityBanner->setVisible(!granted);
    m_applicationsInstallBanner->setVisible(
        m_store.settings().hidingStrategy == MenuBarHidingStrategy::nativeMacOS27
        && m_hidingStatus.requiresMoveToApplications());
    m_emptyDiscoveryNotice->setVisible(granted && m_store.liveItems().isEmpty());
    m_noMatchNotice->setVisible(!searchQuery().isEmpty() && m_sections.isEmpty());
}

// ---- Edit mode

void ShelfRootView::setEditMode(bool editMode)
{
    m_isEditMode = editMode;
    if (!editMode)
        closeAliasEditor();
    showEditMode();
    updateSections();
}

void ShelfRootView::showEditMode()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor accent = palette().color(QPalette::Highlight);
    m_editButton->setText(m_isEditMode ? tr("Done") : tr("Edit"));
    m_editButton->setAccessibleName(m_editButton->text());
    m_editButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                               " border-radius: 7px; padding: 4px 9px; }")
                                    .arg(css(m_isEditMode ? QColor(Qt::white) : primary),
                                        css(m_isEditMode ? accent : withAlpha(primary, 0.08))));
    m_editModeBanner->setVisible(m_isEditMode);
    m_footerHint->setText(m_isEditMode ? tr("Drag items between shelves") : tr("Click item to open menu"));
}

// ---- New shelf

QWidget* ShelfRootView::makeComposer()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    QWidget* composer = band(QStringLiteral("newShelfComposer"), withAlpha(primary, 0.04), this);
    auto* column = new QVBoxLayout(composer);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_newShelfNameField = textField(tr("Shelf name (e.g., Dev Tools)"), primary, composer);
    m_newShelfNameField->setObjectName(QStringLiteral("newShelfNameField"));
    connect(m_newShelfNameField, &QLineEdit::returnPressed, this, &ShelfRootView::createNewShelf);
    nameRow->addWidget(m_newShelfNameField, 1);
    m_addShelfButton = prominentButton(tr("Add"), palette().color(QPalette::Highlight), composer);
    m_addShelfButton->setObjectName(QStringLiteral("addShelfButton"));
    m_addShelfButton->setEnabled(false);
    connect(m_addShelfButton, &QPushButton::clicked, this, &ShelfRootView::createNewShelf);
    connect(m_newShelfNameField, &QLineEdit::textChanged, this,
        [this](const QString& name) { m_addShelfButton->setEnabled(!name.trimmed().isEmpty()); });
    nameRow->addWidget(m_addShelfButton);
    QPushButton* cancel = plainTextButton(tr("Cancel"), secondary, composer);
    cancel->setObjectName(QStringLiteral("cancelShelfButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { setAddingShelf(false); });
    nameRow->addWidget(cancel);
    column->addLayout(nameRow);

    auto* accentRow = new QHBoxLayout;
    accentRow->setSpacing(8);
    accentRow->addWidget(label(tr("Accent:"), Typography::font(11), secondary, composer));
    for (const ShelfAccentColor accent : customSelectableAccents) {
        auto* button = new QToolButton(composer);
        button->setObjectName(QStringLiteral("accent:") + rawValue(accent));
        button->setAutoRaise(true);
        button->setIconSize({ 22, 22 });
        button->setToolTip(displayName(accent));
        button->setAccessibleName(displayName(accent));
        button->setCheckable(true);
        // The ring alone shows the choice, not the button's own checked look.
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        connect(button, &QToolButton::clicked, this, [this, accent] { selectAccent(accent); });
        accentRow->addWidget(button);
        m_accentButtons.append(button);
    }
    accentRow->addStretch(1);
    column->addLayout(accentRow);
    selectAccent(m_newShelfAccent);
    return composer;
}

void ShelfRootView::selectAccent(ShelfAccentColor accent)
{
    m_newShelfAccent = accent;
    const QColor ring = palette().color(QPalette::WindowText);
    for (int i = 0; i < m_accentButtons.size(); ++i) {
        const bool chosen = customSelectableAccents[size_t(i)] == accent;
        m_accentButtons[i]->setChecked(chosen);
        m_accentButtons[i]->setIcon(
            accentSwatch(customSelectableAccents[size_t(i)], chosen, ring, devicePixelRatioF()));
    }
}

void ShelfRootView::setAddingShelf(bool adding)
{
    m_isAddingShelf = adding;
    if (adding)
        m_composer->show();
    const double open = m_composerMotion->state() == QAbstractAnimation::Running
        ? m_composerMotion->currentValue().toDouble()
        : (adding ? 0.0 : 1.0);
    m_composerMotion->stop();
    m_composerMotion->setStartValue(open);
    m_composerMotion->setEndValue(adding ? 1.0 : 0.0);
    m_composerMotion->start();
    if (adding)
        m_newShelfNameField->setFocus();
    else
        m_newShelfNameField->clear();
}

// A name the store refuses keeps the composer as it is.
void ShelfRootView::createNewShelf()
{
    const std::optional<Shelf> shelf
        = m_coordinator.createCustomShelf(m_newShelfNameField->text(), m_newShelfAccent);
    if (!shelf)
        return;
    setAddingShelf(false);
    scrollToSection(shelf->id);
}

// A section just made is shown and placed only on a later turn of the main loop.
void ShelfRootView::scrollToSection(const QString& shelfID)
{
    QMetaObject::invokeMethod(
        this,
        [this, shelfID] {
            const auto section = std::find_if(m_sections.cbegin(), m_sections.cend(),
                [&](const ShelfSectionView* shown) { return shown->content().shelf.id == shelfID; });
            if (section == m_sections.cend())
                return;
            m_sectionsList->ensureWidgetVisible(*section);
        },
        Qt::QueuedConnection);
}

// ---- Alias

QWidget* ShelfRootView::makeAliasEditorBar()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    QWidget* bar
        = band(QStringLiteral("aliasEditorBar"), withAlpha(palette().color(QPalette::Highlight), 0.08), this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(6);
    row->addWidget(label(tr("Alias:"), Typography::font(11.5, QFont::Medium), secondary, bar));
    m_aliasField = textField(tr("Custom display name"), primary, bar);
    m_aliasField->setObjectName(QStringLiteral("aliasField"));
    connect(m_aliasField, &QLineEdit::returnPressed, this, &ShelfRootView::saveAlias);
    row->addWidget(m_aliasField, 1);
    QPushButton* save = prominentButton(tr("Save"), palette().color(QPalette::Highlight), bar);
    save->setObjectName(QStringLiteral("saveAliasButton"));
    connect(save, &QPushButton::clicked, this, &ShelfRootView::saveAlias);
    row->addWidget(save);
    QPushButton* reset = plainTextButton(tr("Reset"), secondary, bar);
    reset->setObjectName(QStringLiteral("resetAliasButton"));
    connect(reset, &QPushButton::clicked, this, &ShelfRootView::resetAlias);
    row->addWidget(reset);
    QToolButton* close = symbolButton(QStringLiteral("xmark"), 11, secondary, tr("Close"), bar);
    close->setObjectName(QStringLiteral("closeAliasButton"));
    close->setToolTip(tr("Close"));
    connect(close, &QToolButton::clicked, this, &ShelfRootView::closeAliasEditor);
    row->addWidget(close);
    return bar;
}

void ShelfRootView::editAlias(const LiveMenuBarItem& item)
{
    m_aliasEditingItem = item;
    m_aliasField->setText(m_store.alias(item.stableID).value_or(item.appName));
    m_aliasEditor->show();
    m_aliasField->setFocus();
}

// The text goes as typed: the store decides what a blank alias means.
void ShelfRootView::saveAlias()
{
    if (m_aliasEditingItem)
        m_coordinator.setItemAlias(*m_aliasEditingItem, m_aliasField->text());
    closeAliasEditor();
}

void ShelfRootView::resetAlias()
{
    if (m_aliasEditingItem)
        m_coordinator.setItemAlias(*m_aliasEditingItem, std::nullopt);
    closeAliasEditor();
}

void ShelfRootView::closeAliasEditor()
{
    m_aliasEditingItem.reset();
    m_aliasEditor->hide();
}

// ---- Footer

QWidget* ShelfRootView::makeFooter()
{
    const QColor accent = palette().color(QPalette::Highlight);
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("footer"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto* newShelf = new QToolButton(footer);
    newShelf->setObjectName(QStringLiteral("newShelfButton"));
    newShelf->setText(tr("New Shelf"));
    newShelf->setAccessibleName(newShelf->text());
    newShelf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    newShelf->setAutoRaise(true);
    newShelf->setFont(Typography::font(11.5, QFont::Medium));
    newShelf->setIcon(Symbols::pixmap(QStringLiteral("plus"), 11.5, accent, devicePixelRatioF()));
    newShelf->setIconSize({ 12, 12 });
    newShelf->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(css(accent)));
    connect(newShelf, &QToolButton::clicked, this, [this] { setAddingShelf(!m_isAddingShelf); });
    row->addWidget(newShelf);
    row->addStretch(1);
    m_footerHint = label(tr("Click item to open menu"), Typography::font(11),
        withAlpha(palette().color(QPalette::WindowText), secondaryAlpha), footer);
    m_footerHint->setObjectName(QStringLiteral("footerHint"));
    row->addWidget(m_footerHint);
    return footer;
}

// ---- Notice and frame

// A notice rises from the bottom edge as it fades in and leaves the same way; a newer one only changes
// the text of the one on screen.
void ShelfRootView::updateToast()
{
    const std::optional<QString>& toast = m_coordinator.statusToast();
    if (toast) {
        m_toastMessage = *toast;
        fitToast();
        m_toast->show();
        m_toast->raise();
    }
    const double shown = m_toastMotion->currentValue().toDouble();
    m_toastMotion->stop();
    m_toastMotion->setStartValue(shown);
    m_toastMotion->setEndValue(toast ? 1.0 : 0.0);
    m_toastMotion->start();
}

// The notice wraps to the panel, a margin short of either side. A word too wide for a line, as a long path
// is, is shortened in its middle, where a path says least; the whole text stays the notice's accessible
// name and, when shortened, its tooltip.
void ShelfRootView::fitToast()
{
    // Its style's border and padding, around the text.
    m_toast->ensurePolished();
    const int frame = m_toast->width() - m_toast->contentsRect().width();
    const int widest = std::max(1, width() - 2 * toastSideMargin - frame);
    const QFontMetrics metrics(m_toast->font());
    QStringList lines = m_toastMessage.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) > widest)
                word = metrics.elidedText(word, Qt::ElideMiddle, widest);
        }
        line = words.join(QLatin1Char(' '));
    }
    const QString shown = lines.join(QLatin1Char('\n'));
    m_toast->setText(shown);
    m_toast->setToolTip(shown == m_toastMessage ? QString() : m_toastMessage);
    m_toast->setAccessibleName(m_toastMessage);
    const QRect text = metrics.boundingRect(QRect(0, 0, widest, QWIDGETSIZE_MAX), Qt::TextWordWrap, shown);
    // A notice of several lines takes the whole width, so that a shortened word always has a line's room.
    const int toastWidth = (text.height() > metrics.lineSpacing() ? widest : text.width() + 1) + frame;
    m_toast->resize(toastWidth, m_toast->heightForWidth(toastWidth));
    placeToast();
}

// Screen readers say every notice as it is posted, also one the same as the notice on screen.
void ShelfRootView::announceToast()
{
    QAccessibleEvent event(m_toast, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

// While the pointer rests on the notice it stays; the notice goes with the panel, so no hold outlasts it.
bool ShelfRootView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_toast && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        m_coordinator.setToastHeld(event->type() == QEvent::Enter);
    return QWidget::eventFilter(watched, event);
}

void ShelfRootView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_coordinator.setToastHeld(false);
}

// The notice rises from the bottom edge as it fades in, and leaves the same way: its colours and its
// shadow go transparent together, since a widget takes only one graphics effect.
void ShelfRootView::placeToast()
{
    // One line is a capsule; more lines keep its rounded ends.
    const int oneLine
        = m_toast->fontMetrics().height() + m_toast->height() - m_toast->contentsRect().height();
    const double shown = m_toastMotion->currentValue().toDouble();
    m_toast->move((width() - m_toast->width()) / 2, height() - int(shown * (toastLift + m_toast->height())));
    const QColor primary = palette().color(QPalette::WindowText);
    m_toast->setStyleSheet(
        // The text 12 points in from the sides and 6 from the top and bottom, the border among them.
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: %4px;"
                       " padding: 5px 11px; }")
            .arg(css(withAlpha(primary, shown)), css(withAlpha(palette().color(QPalette::Window), shown)),
                css(withAlpha(primary, 0.15 * shown)))
            .arg(std::min(m_toast->height(), oneLine) / 2));
    m_toastShadow->setColor(withAlpha(Qt::black, 0.33 * shown));
}

void ShelfRootView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    fitToast();
}

// The outline, inside the rounded shape, over the material.
void ShelfRootView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(palette().color(QPalette::WindowText), 0.16), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), panelRadius, panelRadius);
}

} // namespace tuckbay::ui
