#include "ui/shelf/ShelfItemTileView.h"

#include "core/models/Shelf.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/Typography.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double cornerRadius = 10;
    // Faint enough to tell an offline item at a glance, strong enough that its name still reads as text
    // does on a light or a dark panel.
    constexpr double offlineOpacity = 0.6;
    constexpr double iconOnlyWidth = 38;
    constexpr double iconOnlyHeight = 36;
    constexpr double iconOnlyIcon = 18;
    constexpr double editBadgePoints = 11;
    constexpr double menuBarNoteBadgePoints = 12;
    // The system's warning orange, legible on light and dark tiles alike.
    const QColor warningColor(255, 149, 0);
    constexpr double fallbackSymbolShare = 0.85;
    constexpr double dragIconPoints = 16;
    constexpr double dragPreviewRadius = 8;
    constexpr int doesNotFitDot = 8;
    const QColor doesNotFitColor(0xD9, 0x77, 0x06); // amber: a warning, not an error

    // How each labeled layout arranges icon and name: spacing, icon size, name size, insets.
    struct Arrangement {
        double spacing;
        double icon;
        double name;
        double horizontalInset;
        double verticalInset;
    };

    Arrangement arrangementOf(LabeledShelfLayout layout)
    {
        switch (layout) {
        case LabeledShelfLayout::twoColumnTiles:
            return { 7, 17, 12, 9, 7 };
        case LabeledShelfLayout::singleColumnList:
            return { 9, 17, 12.5, 10, 6.5 };
        case LabeledShelfLayout::iconGrid:
            return { 5, 20, 11.5, 6, 8 };
        }
        Q_UNREACHABLE();
        return {};
    }

    // A status item is a window of its own, captured with the empty bar around its glyph: the tile shows
    // the glyph, not the bar.
    QImage visiblePart(const QImage& icon)
    {
        if (!icon.hasAlphaChannel())
            return icon;
        const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
        QRect drawn;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                if (qAlpha(line[x]) > 0)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        return drawn.isEmpty() ? icon : icon.copy(drawn);
    }

    // The item's icon, scaled to its frame only when first painted: most tiles of a long shelf are
    // scrolled away, and live icons change with every discovery.
    class TileIcon final : public QLabel {
    public:
        // The placeholder is drawn in the text colour at `placeholderAlpha`.
        TileIcon(const std::optional<QImage>& icon, double points, double placeholderAlpha, QWidget* parent)
            : QLabel(parent)
            , m_icon(icon)
            , m_placeholderAlpha(placeholderAlpha)
        {
            setObjectName(QStringLiteral("icon"));
            setFixedSize(QSizeF(points, points).toSize());
            setAlignment(Qt::AlignCenter);
        }

        void setIcon(const std::optional<QImage>& icon)
        {
            m_icon = icon;
            m_isScaled = false;
            update();
        }

    protected:
        void paintEvent(QPaintEvent* event) override
        {
            if (!std::exchange(m_isScaled, true))
                setPixmap(scaled());
            QLabel::paintEvent(event);
        }

    private:
        // The captured icon scaled to fit, else the dashed application symbol at 85 % of the frame, in
        // the text colour: the theme draws it in one fixed colour, lost on a dark panel.
        QPixmap scaled() const
        {
            const qreal ratio = devicePixelRatioF();
            if (!m_icon || m_icon->isNull()) {
                return Symbols::pixmap(QStringLiteral("app.dashed"), width() * fallbackSymbolShare,
                    withAlpha(palette().color(QPalette::WindowText), m_placeholderAlpha), ratio);
            }
            QPixmap pixmap = QPixmap::fromImage(
                visiblePart(*m_icon).scaled(size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(ratio);
            return pixmap;
        }

        std::optional<QImage> m_icon;
        const double m_placeholderAlpha;
        bool m_isScaled = false;
    };

    // To a screen reader a tile is a button: pressing it clicks it, and its menu is the context menu.
    class TileAccessible final : public QAccessibleWidget {
    public:
        explicit TileAccessible(ShelfItemTileView* tile)
            : QAccessibleWidget(tile, QAccessible::Button)
        {
        }

        QStringList actionNames() const override
        {
            return QStringList { pressAction(), showMenuAction() } + QAccessibleWidget::actionNames();
        }

        void doAction(const QString& action) override
        {
            auto* tile = static_cast<ShelfItemTileView*>(widget());
            if (action == pressAction())
                tile->click(false);
            else if (action == showMenuAction())
                QCoreApplication::postEvent(tile,
                    new QContextMenuEvent(QContextMenuEvent::Keyboard, tile->rect().bottomLeft(),
                        tile->mapToGlobal(tile->rect().bottomLeft())));
            else
                QAccessibleWidget::doAction(action);
        }
    };

    QAccessibleInterface* tileAccessible(const QString& className, QObject* object)
    {
        auto* tile = qobject_cast<ShelfItemTileView*>(object);
        return className == QLatin1String("tuckbay::ui::ShelfItemTileView") && tile ? new TileAccessible(tile)
                                                                                    : nullptr;
    }

} // namespace

ShelfItemTileView::ShelfItemTileView(LiveMenuBarItem item, Look look, QList<ShelfDestination> destinations,
    QString currentShelfID, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_look(std::move(look))
    , m_destinations(std::move(destinations))
    , m_currentShelfID(std::move(currentShelfID))
{
    static const bool accessible = (QAccessible::installFactory(tileAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("tile:") + m_item.id());
    setAttribute(Qt::WA_Hover);
    // The keyboard reaches every tile, with Tab and with the arrows.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tooltipText());
    setAccessibleName(m_look.displayName);
    setAccessibleDescription(tooltipText());
    buildContent();
    addMenuBarNoteBadge();
    if (!m_item.isOnline) {
        // Fainter as a whole, icon and text alike.
        auto* faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(offlineOpacity);
        setGraphicsEffect(faded);
    }
}

QString ShelfItemTileView::tooltipText() const
{
    QString text = m_look.displayName == m_item.appName
        ? m_item.appName
        : QStringLiteral("%1 (%2)").arg(m_look.displayName, m_item.appName);
    if (!m_item.isOnline)
        text += tr(" — Offline");
    if (m_look.menuBarNote)
        text += QLatin1Char('\n') + *m_look.menuBarNote;
    if (doesNotFit())
        text += tr(" — Doesn't fit in the menu bar");
    return text;
}

void ShelfItemTileView::buildContent()
{
    if (!m_look.showLabel) {
        setFixedSize(QSizeF(iconOnlyWidth, iconOnlyHeight).toSize());
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makeIcon(iconOnlyIcon), 0, Qt::AlignCenter);
        m_editBadge = symbolLabel(QStringLiteral("pencil.circle.fill"), editBadgePoints, accent(), this);
        m_editBadge->setObjectName(QStringLiteral("editBadge"));
        m_editBadge->move(int(iconOnlyWidth - editBadgePoints + 2), -2);
        m_editBadge->hide();
        if (QWidget* mark = makeDoesNotFitMark(false))
            mark->move(2, 2);
        return;
    }

    const Arrangement arrangement = arrangementOf(m_look.layout);
    const bool vertical = m_look.layout == LabeledShelfLayout::iconGrid;
    auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setSpacing(int(arrangement.spacing));
    layout->setContentsMargins(int(arrangement.horizontalInset), int(arrangement.verticalInset),
        int(arrangement.horizontalInset), int(std::ceil(arrangement.verticalInset)));
    layout->addWidget(makeIcon(arrangement.icon), 0, vertical ? Qt::AlignHCenter : Qt::AlignVCenter);

    auto* name = new ElidedLabel(m_look.displayName, this);
    name->setObjectName(QStringLiteral("name"));
    name->setFont(Typography::font(arrangement.name, QFont::Medium));
    name->setAlignment(vertical ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(name, 1);
    if (QWidget* mark = makeDoesNotFitMark(true))
        layout->addWidget(mark, 0, vertical ? Qt::AlignHCenter : Qt::AlignVCenter);

    switch (m_look.layout) {
    case LabeledShelfLayout::twoColumnTiles:
        if (m_look.isEditMode) {
            QLabel* pencil = symbolLabel(QStringLiteral("pencil"), 10, accent(), this);
            pencil->setObjectName(QStringLiteral("editPencil"));
            layout->addWidget(pencil);
        }
        break;
    case LabeledShelfLayout::singleColumnList:
        layout->addSpacing(4);
        layout->addWidget(makeTrailingMarker());
        break;
    case LabeledShelfLayout::iconGrid:
        break;
    }
}

// The captured icon scaled to fit, else the dashed application symbol at 85 % of the frame, in the
// secondary style.
QWidget* ShelfItemTileView::makeIcon(double points)
{
    m_icon = new TileIcon(m_item.icon, points, faintAlpha(), this);
    return m_icon;
}

// The secondary style. An offline tile is faded as a whole already: faded twice, its fainter parts
// could no longer be made out.
double ShelfItemTileView::faintAlpha() const
{
    return m_item.isOnline ? secondaryAlpha : 1;
}

void ShelfItemTileView::setIcon(const std::optional<QImage>& icon)
{
    m_item.icon = icon;
    static_cast<TileIcon*>(m_icon)->setIcon(icon);
}

// A warning in the tile's top left corner, where the edit badge never goes; the tooltip says why.
void ShelfItemTileView::addMenuBarNoteBadge()
{
    if (!m_look.menuBarNote)
        return;
    QLabel* badge = symbolLabel(
        QStringLiteral("exclamationmark.triangle.fill"), menuBarNoteBadgePoints, warningColor, this);
    badge->setObjectName(QStringLiteral("menuBarNote"));
    badge->setToolTip(*m_look.menuBarNote);
    badge->move(1, 1);
}

QWidget* ShelfItemTileView::makeTrailingMarker()
{
    QWidget* marker = nullptr;
    if (!m_item.isOnline)
        marker = label(tr("Offline"), Typography::font(10), withAlpha(primary(), faintAlpha()), this);
    else if (m_look.isEditMode)
        marker = label(tr("Alias"), Typography::font(11), accent(), this);
    else
        marker = symbolLabel(QStringLiteral("chevron.right"), 10, withAlpha(primary(), tertiaryAlpha), this);
    marker->setObjectName(QStringLiteral("trailingMarker"));
    return marker;
}

// Let into the menu bar by the layout, but left out by a full bar or the camera housing.
// An item that cannot stay in the menu bar at all is marked for that alone.
bool ShelfItemTileView::doesNotFit() const
{
    return m_currentShelfID == Shelf::alwaysVisibleID && m_item.isCrowdedOut() && !m_look.menuBarNote;
}

QWidget* ShelfItemTileView::makeDoesNotFitMark(bool asText)
{
    if (!doesNotFit())
        return nullptr;
    QWidget* mark = nullptr;
    if (asText) {
        mark = label(tr("Doesn't fit"), Typography::font(10, QFont::Medium), doesNotFitColor, this);
    } else {
        mark = new QLabel(this);
        mark->setFixedSize(doesNotFitDot, doesNotFitDot);
        mark->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                .arg(css(doesNotFitColor))
                                .arg(doesNotFitDot / 2));
    }
    mark->setObjectName(QStringLiteral("doesNotFitMark"));
    return mark;
}

QColor ShelfItemTileView::primary() const
{
    return palette().color(QPalette::WindowText);
}

QColor ShelfItemTileView::accent() const
{
    return palette().color(QPalette::Highlight);
}

void ShelfItemTileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = this->primary();
    const QColor accent = this->accent();
    // The border lies inside the edge: half its width in from every side.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_isHovering ? withAlpha(accent, 0.45) : withAlpha(primary, 0.07), 1));
    painter.setBrush(withAlpha(primary, m_isHovering || m_isSelected || hasFocus() ? 0.11 : 0.045));
    painter.drawRoundedRect(shape, cornerRadius, cornerRadius);
    if (m_isSelected || hasFocus()) {
        painter.setPen(QPen(accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius - 0.5, cornerRadius - 0.5);
    }
}

void ShelfItemTileView::setSelected(bool selected)
{
    m_isSelected = selected;
    update();
}

void ShelfItemTileView::click(bool secondaryClick)
{
    if (secondaryClick)
        emit triggerRequested(m_item.id(), true);
    else
        emit clicked(m_item.id());
}

// Return or Space clicks, Shift with it the secondary click; the Menu key (which Qt turns into a context
// menu event) or Shift-F10 opens the context menu under the tile.
void ShelfItemTileView::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        click(shift);
        return;
    case Qt::Key_F10:
        if (shift) {
            showContextMenu(mapToGlobal(rect().bottomLeft()));
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// The focused tile is the keyboard's choice, and shows it as the search's choice does.
void ShelfItemTileView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ShelfItemTileView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ShelfItemTileView::enterEvent(QEnterEvent*)
{
    setHovering(true);
}

void ShelfItemTileView::leaveEvent(QEvent*)
{
    setHovering(false);
}

void ShelfItemTileView::setHovering(bool hovering)
{
    m_isHovering = hovering;
    if (m_editBadge)
        m_editBadge->setVisible(hovering && m_look.isEditMode);
    update();
}

void ShelfItemTileView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
}

void ShelfItemTileView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressedAt.reset();
    startDrag();
}

void ShelfItemTileView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked
        = m_pressedAt && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressedAt.reset();
    if (clicked)
        click(false);
}

void ShelfItemTileView::contextMenuEvent(QContextMenuEvent* event)
{
    showContextMenu(event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(rect().bottomLeft())
                                                                   : event->globalPos());
}

void ShelfItemTileView::showContextMenu(const QPoint& globalPosition)
{
    const std::unique_ptr<QMenu> menu = makeContextMenu();
    menu->exec(globalPosition);
}

std::unique_ptr<QMenu> ShelfItemTileView::makeContextMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("tileContextMenu"));
    if (m_item.isOnline) {
        QAction* open = menu->addAction(tr("Open Menu"));
        open->setObjectName(QStringLiteral("openMenuAction"));
        connect(open, &QAction::triggered, this, [this] { emit triggerRequested(m_item.id(), false); });
        QAction* secondary = menu->addAction(tr("Secondary Click (Right-Click)"));
        secondary->setObjectName(QStringLiteral("secondaryClickAction"));
        connect(secondary, &QAction::triggered, this, [this] { emit triggerRequested(m_item.id(), true); });
        menu->addSeparator();
    }
    QMenu* moveTo = menu->addMenu(tr("Move to Shelf"));
    for (const ShelfDestination& shelf : m_destinations) {
        QAction* entry = shelf.id == m_currentShelfID
            ? moveTo->addAction(Symbols::icon(QStringLiteral("checkmark")), shelf.name)
            : moveTo->addAction(shelf.name);
        // Names need not be unique; the shelf's identifier is.
        entry->setObjectName(QStringLiteral("moveTo:") + shelf.id);
        connect(entry, &QAction::triggered, this,
            [this, id = shelf.id] { emit moveToShelfRequested(m_item.id(), id); });
    }
    QAction* rename = menu->addAction(tr("Rename Display Alias…"));
    rename->setObjectName(QStringLiteral("renameAliasAction"));
    connect(rename, &QAction::triggered, this, [this] { emit renameAliasRequested(m_item.id()); });
    menu->addSeparator();
    QAction* rule
        = menu->addAction(m_look.hasRule ? tr("Edit Menu Bar Rule…") : tr("Show in Menu Bar While…"));
    rule->setObjectName(QStringLiteral("ruleAction"));
    connect(rule, &QAction::triggered, this, [this] { emit ruleEditorRequested(m_item.id()); });
    QAction* hidden = menu->addAction(tr("Always Hidden"));
    hidden->setObjectName(QStringLiteral("alwaysHiddenAction"));
    hidden->setCheckable(true);
    hidden->setChecked(m_look.alwaysHidden);
    connect(
        hidden, &QAction::toggled, this, [this](bool on) { emit alwaysHiddenRequested(m_item.id(), on); });
    QAction* hotkey = menu->addAction(tr("Set Hotkey…"));
    hotkey->setObjectName(QStringLiteral("hotkeyAction"));
    connect(hotkey, &QAction::triggered, this, [this] { emit hotkeyEditorRequested(m_item.id()); });
    if (!m_item.isOnline) {
        menu->addSeparator();
        QAction* forget = menu->addAction(tr("Forget Offline App"));
        forget->setObjectName(QStringLiteral("forgetOfflineAction"));
        forget->setProperty("destructive", true);
        connect(forget, &QAction::triggered, this, [this] { emit removeOfflineRequested(m_item.id()); });
    }
    return menu;
}

std::unique_ptr<QMimeData> ShelfItemTileView::makeDragData() const
{
    auto data = std::make_unique<QMimeData>();
    data->setText(m_item.id());
    return data;
}

void ShelfItemTileView::startDrag()
{
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData().release());
    drag->setPixmap(dragPreview());
    drag->exec(Qt::MoveAction);
}

// The icon at 16 points beside the name at 12 points medium, on a rounded, nearly opaque plate.
QPixmap ShelfItemTileView::dragPreview() const
{
    const QFont font = Typography::font(12, QFont::Medium);
    const QFontMetricsF metrics(font);
    const double width = 10 + dragIconPoints + 6 + metrics.horizontalAdvance(m_look.displayName) + 10;
    const double height = 6 + std::max(dragIconPoints, metrics.height()) + 6;
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap((QSizeF(width, height) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(palette().color(QPalette::Window), 0.96));
    painter.drawRoundedRect(QRectF(0, 0, width, height), dragPreviewRadius, dragPreviewRadius);
    const QRectF iconRect(10, (height - dragIconPoints) / 2, dragIconPoints, dragIconPoints);
    if (m_item.icon && !m_item.icon->isNull())
        painter.drawImage(iconRect, *m_item.icon);
    else
        painter.drawPixmap(iconRect.topLeft(),
            Symbols::pixmap(
                QStringLiteral("app.dashed"), dragIconPoints, withAlpha(primary(), secondaryAlpha), ratio));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font);
    painter.drawText(QRectF(10 + dragIconPoints + 6, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter,
        m_look.displayName);
    return pixmap;
}

} // namespace tuckbay::ui
