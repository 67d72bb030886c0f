#pragma once

#include <QLayout>

namespace tuckbay::ui {

// Tiles in reading order, row after row: either a fixed number of columns that share the width, each at
// least a minimum wide, or as many columns of one width as fit, from the left. A new order of tiles is
// taken in one step, and placing them costs time in proportion to their number, however many there are.
class TileGridLayout final : public QLayout {
public:
    explicit TileGridLayout(QWidget* parent);
    ~TileGridLayout() override;

    // `count` columns sharing the width, none narrower than `minimumWidth`.
    void setSharedColumns(int count, int minimumWidth);
    // As many columns `width` wide as the width holds, at least one; the tiles keep their own size.
    void setFittingColumns(int width);
    void setSpacings(int horizontal, int vertical);
    // The tiles, in order, become the layout's whole content; tiles already in it stay where they are in
    // the widget tree and are only placed anew.
    void setTiles(const QList<QWidget*>& tiles);
    // The columns the tiles take at that width.
    int columnCount(int width) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;
    void invalidate() override;

private:
    bool fits() const { return m_sharedColumns == 0; }
    // The height of each row of tiles at that many columns.
    QList<int> rowHeights(int columns) const;
    int height(const QList<int>& rows) const;

    QList<QLayoutItem*> m_items;
    int m_sharedColumns = 1; // none: as many as fit
    int m_columnWidth = 0; // the minimum of a shared column, or the width of a fitting one
    int m_horizontalSpacing = 0;
    int m_verticalSpacing = 0;
    mutable std::pair<int, int> m_heightForWidth { -1, 0 }; // the last width asked, and its answer
};

} // namespace tuckbay::ui
