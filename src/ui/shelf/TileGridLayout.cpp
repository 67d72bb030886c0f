/*
 * Lays tiles out in a grid under one of two width rules, and keeps the height it reports in step
 * with the rows it places. The setters and setTiles change state and invalidate without moving a
 * tile; placing waits until Qt calls setGeometry. Measuring and placing both go through
 * columnCount and rowHeights, so they agree on the rows for a given width. The layout owns its
 * items, but not the tile widgets they wrap.
 */
#include "ui/shelf/TileGridLayout.h"

#include <QHash>
#include <QWidget>
#include <cmath>
#include <numeric>

namespace tuckbay::ui {

TileGridLayout::TileGridLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TileGridLayout::~TileGridLayout()
{
    qDeleteAll(m_items);
}

void TileGridLayout::setSharedColumns(int count, int minimumWidth)
{
    // Zero is what fits() tests for, so a count below one must not be stored here or the mode
    // would flip.
    m_sharedColumns = std::max(1, count);
    m_columnWidth = minimumWidth;
    invalidate();
}

void TileGridLayout::setFittingColumns(int width)
{
    m_sharedColumns = 0;
    m_columnWidth = std::max(1, width);
    invalidate();
}

void TileGridLayout::setSpacings(int horizontal, int vertical)
{
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    invalidate();
}

// Taking the tiles out one by one and adding them again would cost time in proportion to the square of
// their number: a layout looks for a widget it adopts among all its items.
void TileGridLayout::setTiles(const QList<QWidget*>& tiles)
{
    QHash<QWidget*, QLayoutItem*> shown;
    shown.reserve(m_items.size());
    for (QLayoutItem* item : std::as_const(m_items))
        shown.insert(item->widget(), item);
    QList<QLayoutItem*> items;
    items.reserve(tiles.size());
    for (QWidget* tile : tiles) {
        // Taking an entry out leaves in the hash only the items whose tiles are gone, which are
        // deleted below.
        QLayoutItem* item = shown.take(tile);
        if (!item) {
            addChildWidget(tile);
            item = new QWidgetItem(tile);
            // Aligned, a tile keeps its own size in the cell; unaligned, it fills it. This is set
            // only when the item is made, so choose the column mode before the first setTiles.
            item->setAlignment(fits() ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
        }
        items.append(item);
    }
    qDeleteAll(shown); // the tiles themselves are their owner's
    m_items = items;
    invalidate();
}

int TileGridLayout::columnCount(int width) const
{
    if (!fits())
        return m_sharedColumns;
    // n columns have n - 1 gaps, so one more gap is added to the width before dividing: with
    // columns of 100 and gaps of 10, 320 gives 330 / 110 = 3, and 319 gives 2.
    return std::max(1, (width + m_horizontalSpacing) / (m_columnWidth + m_horizontalSpacing));
}

void TileGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* TileGridLayout::itemAt(int index) const
{
    // An index out of range gives null, which is how Qt's walks over a layout know to stop.
    return m_items.value(index);
}

QLayoutItem* TileGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // The caller owns the item from here on.
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int TileGridLayout::count() const
{
    return int(m_items.size());
}

QList<int> TileGridLayout::rowHeights(int columns) const
{
    // Rounded up: 7 tiles in 3 columns make 3 rows, and no tiles make none.
    QList<int> rows((m_items.size() + columns - 1) / columns, 0);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        rows[i / columns] = std::max(rows[i / columns], m_items[i]->sizeHint().height());
    return rows;
}

int TileGridLayout::height(const QList<int>& rows) const
{
    if (rows.isEmpty())
        return 0;
    return std::accumulate(rows.begin(), rows.end(), 0) + int(rows.size() - 1) * m_verticalSpacing;
}

// Shared columns ask for their minimum or the widest tile's wish, whichever is more; fitting columns one
// column's width, the height those at the present width need.
QSize TileGridLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int extra = margins.left() + margins.right();
    if (fits()) {
        // Before the first placement there is no width to go by, so the height is that of a single
        // column.
        const int width = geometry().isValid() ? geometry().width() : m_columnWidth + extra;
        return { m_columnWidth + extra, heightForWidth(width) };
    }
    int widest = m_columnWidth;
    for (const QLayoutItem* item : m_items)
        widest = std::max(widest, item->sizeHint().width());
    return { m_sharedColumns * widest + (m_sharedColumns - 1) * m_horizontalSpacing + extra,
        height(rowHeights(m_sharedColumns)) + margins.top() + margins.bottom() };
}

QSize TileGridLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    const int extra = margins.left() + margins.right();
    if (fits())
        return sizeHint();
    int widest = m_columnWidth;
    for (const QLayoutItem* item : m_items)
        widest = std::max(widest, item->minimumSize().width());
    return { m_sharedColumns * widest + (m_sharedColumns - 1) * m_horizontalSpacing + extra,
        sizeHint().height() };
}

bool TileGridLayout::hasHeightForWidth() const
{
    // Only fitting columns change in number with the width, and the rows with them.
    return fits();
}

int TileGridLayout::heightForWidth(int width) const
{
    if (m_heightForWidth.first == width)
        return m_heightForWidth.second;
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const int result = height(rowHeights(columnCount(inner))) + margins.top() + margins.bottom();
    m_heightForWidth = { width, result };
    return result;
}

Qt::Orientations TileGridLayout::expandingDirections() const
{
    return fits() ? Qt::Orientations() : Qt::Horizontal;
}

void TileGridLayout::invalidate()
{
    // The cached height depends on tiles, spacings and margins, so it is dropped with Qt's own
    // cached state.
    m_heightForWidth = { -1, 0 };
    QLayout::invalidate();
}

// Row by row from the top, each row as tall as its tallest tile; shared columns divide the width evenly.
void TileGridLayout::setGeometry(const QRect& rect)
{
    // Must come first: contentsRect() reads the rectangle stored here.
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const int columns = columnCount(area.width());
    const double width = fits() ? m_columnWidth
                                : std::max<double>(m_columnWidth,
                                    double(area.width() - (columns - 1) * m_horizontalSpacing) / columns);
    const double pitch = width + m_horizontalSpacing;
    const QList<int> rows = rowHeights(columns);
    int top = area.top();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const qsizetype row = i / columns;
        const qsizetype column = i % columns;
        if (column == 0 && row > 0)
            top += rows[row - 1] + m_verticalSpacing;
        // Both edges are rounded from exact positions, so errors don't add up. 200 wide with 3
        // columns and gaps of 8 gives tiles at 0–61, 69–131 and 139–200.
        const int left = area.left() + int(std::lround(double(column) * pitch));
        const int right = area.left() + int(std::lround(double(column) * pitch + width));
        m_items[i]->setGeometry(QRect(left, top, right - left, rows[row]));
    }
}

} // namespace tuckbay::ui
