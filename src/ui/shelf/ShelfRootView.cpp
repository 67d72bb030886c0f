#include "ui/shelf/ShelfRootView.h"

#include "ui/common/Buttons.h"
#include "ui/common/RebuildOnPaletteChange.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/Typography.h"
#include "ui/shelf/AliasEditorBar.h"
#include "ui/shelf/DragEdgeScroller.h"
#include "ui/shelf/PanelParts.h"
#include "ui/shelf/ShelfBannersView.h"
#include "ui/shelf/ShelfComposerView.h"
#include "ui/shelf/ShelfHeaderView.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfNoticeView.h"
#include "ui/shelf/ShelfPanelModel.h"
#include "ui/shelf/ShelfSectionView.h"
#include "ui/shelf/VisualEffectBackground.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

namespace tuckbay::ui {

using namespace style;
using namespace panel;

namespace {

    constexpr double panelRadius = 16;

    bool isTextField(const QWidget* widget)
    {
        return qobject_cast<const QLineEdit*>(widget) != nullptr;
    }

} // namespace

ShelfRootView::ShelfRootView(AppCoordinator& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_model(new ShelfPanelModel(coordinator, this))
{
    setObjectName(QStringLiteral("shelfRoot"));
    // Beneath everything else, the first child.
    m_background = new VisualEffectBackground(VisualEffectBackground::Material::popover,
        VisualEffectBackground::BlendingMode::behindWindow, panelRadius, this);
    m_background->setObjectName(QStringLiteral("background"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    build();
    rebuildOnPaletteChange(*this, [this] { build(); });

    connect(m_model, &ShelfPanelModel::sectionsChanged, this, &ShelfRootView::updateSections);
    connect(m_model, &ShelfPanelModel::selectionChanged, this, &ShelfRootView::showSelection);
    connect(m_model, &ShelfPanelModel::stateChanged, this, &ShelfRootView::showNotices);
    connect(m_model, &ShelfPanelModel::shelfCreated, this, &ShelfRootView::scrollToSection);
    // A tile the keyboard reaches is the keyboard's choice.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (auto* tile = qobject_cast<ShelfItemTileView*>(now); tile && isAncestorOf(tile))
            m_model->select(tile->item().id());
    });
}

// Everything on screen, in the colours of the palette of the moment; what the user was doing is the
// model's, so it carries over.
void ShelfRootView::build()
{
    if (m_content) {
        discardLater(m_content);
        m_sections.clear();
    }

    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new ShelfHeaderView(*m_model, m_content);
    // The search field would take Option and Option-Command arrows for its cursor.
    m_header->searchField()->installEventFilter(this);
    column->addWidget(m_header);
    column->addWidget(divider(m_content, dividerAlpha));
    m_banners = new ShelfBannersView(*m_model, m_content);
    column->addWidget(m_banners);
    column->addWidget(makeSectionsList(), 1);
    m_composer = new ShelfComposerView(*m_model, m_content);
    column->addWidget(m_composer);
    m_aliasEditor = new AliasEditorBar(*m_model, m_content);
    column->addWidget(m_aliasEditor);
    m_footer = withDividerAbove(makeFooter());
    column->addWidget(m_footer);
    m_notice = new ShelfNoticeView(*m_model, this, m_content);

    updateSections();
    showNotices();
    m_content->show(); // the panel may be on screen already
}

// ---- Sections

QWidget* ShelfRootView::makeSectionsList()
{
    auto* scroll = new QScrollArea(m_content);
    m_sectionsList = scroll;
    scroll->setObjectName(QStringLiteral("sectionsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The tiles take the keyboard, not the list around them.
    scroll->setFocusPolicy(Qt::NoFocus);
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
    auto* notice = new QWidget(m_content);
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

// Only a section whose content changed is made again: the others keep their widgets and their own state
// (a rename under way). Sections that go may be the senders of the change, so they go only later.
void ShelfRootView::updateSections()
{
    const bool tileHadFocus = qobject_cast<ShelfItemTileView*>(focusWidget()) != nullptr;
    QList<ShelfSectionView*> previous = m_sections;
    m_sections.clear();
    for (const ShelfSectionContent& content : m_model->sections()) {
        const auto kept = std::find_if(previous.begin(), previous.end(), [&](ShelfSectionView* section) {
            return section->content().shelf.id == content.shelf.id
                && (section->content() == content || section->updateItems(content));
        });
        if (kept != previous.end()) {
            m_sections.append(*kept);
            previous.erase(kept);
            continue;
        }
        auto* section = new ShelfSectionView(content, m_sectionsLayout->parentWidget());
        connectSection(section);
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
    orderTabs();
    showSelection();
    // An item moved with the keyboard keeps it, in its new place.
    if (ShelfItemTileView* tile = selectedTile(); tile && tileHadFocus)
        tile->setFocus(Qt::OtherFocusReason);
}

void ShelfRootView::connectSection(ShelfSectionView* section)
{
    m_dragScroller->watch(section);
    ShelfPanelModel* model = m_model;
    connect(section, &ShelfSectionView::toggleCollapseRequested, model, &ShelfPanelModel::toggleCollapse);
    connect(section, &ShelfSectionView::toggleLabelsRequested, model, &ShelfPanelModel::toggleLabels);
    connect(section, &ShelfSectionView::moveShelfRequested, model, &ShelfPanelModel::moveShelf);
    connect(section, &ShelfSectionView::renameShelfRequested, model, &ShelfPanelModel::renameShelf);
    connect(section, &ShelfSectionView::accentRequested, model, &ShelfPanelModel::setShelfAccent);
    connect(section, &ShelfSectionView::deleteShelfRequested, model, &ShelfPanelModel::deleteShelf);
    connect(section, &ShelfSectionView::itemDropped, model, &ShelfPanelModel::dropItem);
    connect(section, &ShelfSectionView::itemClicked, model, &ShelfPanelModel::click);
    connect(section, &ShelfSectionView::triggerItemRequested, model, &ShelfPanelModel::openItem);
    connect(section, &ShelfSectionView::moveItemRequested, model, &ShelfPanelModel::moveItem);
    connect(section, &ShelfSectionView::renameAliasRequested, model, &ShelfPanelModel::editAlias);
    connect(section, &ShelfSectionView::removeOfflineRequested, model, &ShelfPanelModel::forgetOfflineItem);
    connect(section, &ShelfSectionView::ruleEditorRequested, model, &ShelfPanelModel::editRule);
    connect(section, &ShelfSectionView::alwaysHiddenRequested, model, &ShelfPanelModel::setAlwaysHidden);
    connect(section, &ShelfSectionView::itemHotkeyRequested, model, &ShelfPanelModel::editItemHotkey);
    connect(section, &ShelfSectionView::shelfHotkeyRequested, model, &ShelfPanelModel::editShelfHotkey);
}

void ShelfRootView::showNotices()
{
    m_emptyDiscoveryNotice->setVisible(m_model->showsEmptyDiscoveryNotice());
    m_noMatchNotice->setVisible(m_model->showsNoMatchNotice());
    m_noMatchNotice->setText(tr("No items match “%1”").arg(m_model->query()));
    m_footerHint->setText(
        m_model->isEditMode() ? tr("Drag items between shelves") : tr("Click item to open menu"));
}

// Tab goes header, search, each shelf (its controls, then its tiles), the composer, the alias editor and
// the footer, as they stand on screen.
void ShelfRootView::orderTabs()
{
    QList<QWidget*> chain;
    const auto add = [&chain](const QWidget* part) {
        for (QWidget* widget : part->findChildren<QWidget*>()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                chain.append(widget);
        }
    };
    add(m_header);
    add(m_banners);
    for (const ShelfSectionView* section : std::as_const(m_sections))
        chain += section->focusables();
    add(m_composer);
    add(m_aliasEditor);
    add(m_footer);
    // Only the links that changed: each setting walks the whole chain, and most tiles stay where they were.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        if (chain[i - 1]->nextInFocusChain() != chain[i])
            setTabOrder(chain[i - 1], chain[i]);
    }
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
    const std::optional<QString>& selected = m_model->selectedItemID();
    if (!selected)
        return nullptr;
    for (ShelfItemTileView* tile : shownTiles()) {
        if (tile->item().id() == *selected)
            return tile;
    }
    return nullptr;
}

// From no selection, Down and Right start at the first tile and Up and Left at the last; at either end the
// selection stays.
ShelfItemTileView* ShelfRootView::tileToward(int key) const
{
    const QList<ShelfItemTileView*> tiles = shownTiles();
    if (tiles.isEmpty())
        return nullptr;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    ShelfItemTileView* from = selectedTile();
    if (!from)
        return forward ? tiles.first() : tiles.last();
    // From the search, whose Left and Right move its cursor, Up and Down step through the matches.
    const bool acrossRows
        = (key == Qt::Key_Up || key == Qt::Key_Down) && qobject_cast<ShelfItemTileView*>(focusWidget());
    const qsizetype index = tiles.indexOf(from);
    if (!acrossRows)
        return tiles[std::clamp<qsizetype>(index + (forward ? 1 : -1), 0, tiles.size() - 1)];

    // The nearest row in that direction, and in it the tile nearest across.
    const auto place
        = [this](const ShelfItemTileView* tile) { return QRect(tile->mapTo(this, QPoint()), tile->size()); };
    const QRect start = place(from);
    ShelfItemTileView* best = nullptr;
    std::pair<int, int> bestDistance;
    for (ShelfItemTileView* tile : tiles) {
        const QRect candidate = place(tile);
        const int down = candidate.center().y() - start.center().y();
        if (forward ? down <= 0 : down >= 0)
            continue;
        const std::pair distance(std::abs(down), std::abs(candidate.center().x() - start.center().x()));
        if (!best || distance < bestDistance) {
            best = tile;
            bestDistance = distance;
        }
    }
    return best ? best : from;
}

// Marks the selected item's tile and brings it into view.
void ShelfRootView::showSelection()
{
    ShelfItemTileView* selected = selectedTile();
    for (ShelfItemTileView* tile : shownTiles())
        tile->setSelected(tile == selected);
    if (selected)
        m_sectionsList->ensureWidgetVisible(selected);
}

void ShelfRootView::focusSearch()
{
    m_header->searchField()->setFocus(Qt::PopupFocusReason);
}

// The keyboard goes back to the search, where the next Escape is heard.
bool ShelfRootView::cancelEdit()
{
    QWidget* focus = focusWidget();
    if (m_model->aliasTarget() && m_aliasEditor->isAncestorOf(focus)) {
        m_model->closeAliasEditor();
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
    return m_model->clearQuery();
}

// Keys the focused control leaves alone arrive here.
void ShelfRootView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        m_model->undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        m_model->redo();
        return;
    }
    if (handleItemKeys(event))
        return;
    // Typing anywhere goes to the search.
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint() && !isTextField(focusWidget())) {
        focusSearch();
        QApplication::sendEvent(m_header->searchField(), event);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The arrows choose a tile; with Option they move its item within its shelf, with Option-Command to the
// shelf above or below. Return opens the chosen item from the search field, which has no use for it.
bool ShelfRootView::handleItemKeys(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool arrow
        = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    const std::optional<QString> selected = m_model->selectedItemID();
    if (arrow && modifiers == Qt::NoModifier) {
        if (ShelfItemTileView* tile = tileToward(key)) {
            m_model->select(tile->item().id());
            // The keyboard stays in the search, or goes from tile to tile.
            if (qobject_cast<ShelfItemTileView*>(focusWidget()))
                tile->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (step != 0 && selected && modifiers == Qt::AltModifier) {
        m_model->moveItemWithinShelf(*selected, step);
        return true;
    }
    if (step != 0 && selected && modifiers == (Qt::AltModifier | Qt::ControlModifier)) {
        m_model->moveItemToNeighbourShelf(*selected, step);
        return true;
    }
    // Return belongs to the text field that has it, unless that is the search field, which has no use for it.
    const bool inOtherTextField = isTextField(focusWidget()) && focusWidget() != m_header->searchField();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selected && !inOtherTextField) {
        if (modifiers.testFlag(Qt::ShiftModifier) && !m_model->isEditMode())
            m_model->openItem(*selected, true);
        else
            m_model->click(*selected);
        return true;
    }
    return false;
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

bool ShelfRootView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header->searchField() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool verticalArrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (verticalArrow && key->modifiers().testFlag(Qt::AltModifier))
            return handleItemKeys(key);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Footer

QWidget* ShelfRootView::makeFooter()
{
    const QColor accent = palette().color(QPalette::Highlight);
    auto* footer = new QWidget(m_content);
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
    connect(newShelf, &QToolButton::clicked, this,
        [this] { m_model->setAddingShelf(!m_model->isAddingShelf()); });
    row->addWidget(newShelf);
    row->addStretch(1);
    m_footerHint = label(QString(), Typography::font(11),
        withAlpha(palette().color(QPalette::WindowText), secondaryAlpha), footer);
    m_footerHint->setObjectName(QStringLiteral("footerHint"));
    row->addWidget(m_footerHint);
    return footer;
}

// ---- Frame

void ShelfRootView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->setNoticeHeld(false);
}

void ShelfRootView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_notice->fit();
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
