/*
 * Lays out the title row, with its counters and buttons, above the search field. Clicks and typing
 * go to the model, and stateChanged comes back to showState, which brings the widgets in line with
 * it. While the model refreshes, a looping animation turns the refresh symbol through
 * setRefreshAngle, which also notes the angle on the button so that showState can tell whether the
 * symbol must be set upright again. Key presses in the search field pass through eventFilter
 * first, so that undo and redo can reach the model.
 */
#include "ui/shelf/ShelfHeaderView.h"

#include "ui/common/Buttons.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/Typography.h"
#include "ui/shelf/PanelParts.h"
#include "ui/shelf/ShelfPanelModel.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

namespace tuckbay::ui {

using namespace style;
using namespace panel;

namespace {

    constexpr int fullTurnMilliseconds = 700;

    // A full turn of the symbol about its centre, in a frame of the same size.
    QPixmap rotated(const QPixmap& pixmap, double degrees)
    {
        // A null pixmap has no size to paint on, so it goes back as it came.
        if (pixmap.isNull())
            return pixmap;
        QPixmap result(pixmap.size());
        // Set before painting, so that the painter works in the symbol's own units: 22 pixels at a
        // ratio of 2 are 11 units, with the centre at 5.5.
        result.setDevicePixelRatio(pixmap.devicePixelRatio());
        // A new pixmap's contents are undefined until it is filled.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = QRectF(QPointF(), pixmap.deviceIndependentSize()).center();
        // These steps act on the drawing in reverse: the symbol's centre is moved to the origin,
        // turned there and moved back. Without the two moves it would swing about its top left
        // corner.
        painter.translate(centre);
        painter.rotate(degrees);
        painter.translate(-centre);
        painter.drawPixmap(0, 0, pixmap);
        return result;
    }

} // namespace

ShelfHeaderView::ShelfHeaderView(ShelfPanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("header"));
    m_refreshSpin = new QVariantAnimation(this);
    m_refreshSpin->setObjectName(QStringLiteral("refreshSpin"));
    m_refreshSpin->setStartValue(0.0);
    m_refreshSpin->setEndValue(360.0);
    m_refreshSpin->setDuration(fullTurnMilliseconds);
    // Loops until it is stopped. As 360 degrees looks the same as 0, the start of each turn shows
    // no jump.
    m_refreshSpin->setLoopCount(-1);
    // No angle may arrive before makeTitleRow has created the button that setRefreshAngle draws
    // on; the animation is first started from showState.
    connect(m_refreshSpin, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& angle) { setRefreshAngle(angle.toDouble()); });

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 12, 12, 10);
    rows->setSpacing(8);
    rows->addWidget(makeTitleRow());
    rows->addWidget(makeSearchRow());
    connect(&m_model, &ShelfPanelModel::stateChanged, this, &ShelfHeaderView::showState);
    // Has to come after both rows are made, since it touches widgets from each of them.
    showState();
}

QWidget* ShelfHeaderView::makeTitleRow()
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

    // Where a language says more than the row has room for, the counters give way, whole in their tooltip.
    m_counters = new ElidedLabel(QString(), titleRow);
    m_counters->setObjectName(QStringLiteral("counters"));
    m_counters->setFont(Typography::monospaced(11));
    QPalette countersPalette = m_counters->palette();
    countersPalette.setColor(QPalette::WindowText, withAlpha(primary, tertiaryAlpha));
    m_counters->setPalette(countersPalette);
    // The counters take the spare width, which keeps the buttons together at the end of the row.
    row->addWidget(m_counters, 1);

    const QString refreshTip = tr("Refresh live menu bar items");
    m_refreshButton = symbolButton(QStringLiteral("arrow.clockwise"), 11.5, secondary, refreshTip, titleRow);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setToolTip(refreshTip);
    m_refreshButton->setFixedSize(24, 24);
    connect(m_refreshButton, &QToolButton::clicked, &m_model, &ShelfPanelModel::refresh);
    row->addWidget(m_refreshButton);

    // Its text and colours are left to showEditButton, as they depend on the mode.
    m_editButton = new QPushButton(titleRow);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    m_editButton->setFont(Typography::font(11.5, QFont::Medium));
    m_editButton->setCursor(Qt::PointingHandCursor);
    // The mode is read at the moment of the click, and the button changes its look only once the
    // model's change of state comes back.
    connect(
        m_editButton, &QPushButton::clicked, this, [this] { m_model.setEditMode(!m_model.isEditMode()); });
    row->addWidget(m_editButton);

    const QString settingsTip = tr("Tuckbay Settings");
    QToolButton* settings = symbolButton(QStringLiteral("gearshape"), 12.5, secondary, settingsTip, titleRow);
    settings->setObjectName(QStringLiteral("settingsButton"));
    settings->setToolTip(settingsTip);
    settings->setFixedSize(24, 24);
    connect(settings, &QToolButton::clicked, &m_model, &ShelfPanelModel::openSettings);
    row->addWidget(settings);
    return titleRow;
}

QWidget* ShelfHeaderView::makeSearchRow()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    QWidget* search = band(QStringLiteral("searchRow"), withAlpha(primary, 0.06), this);
    // Setting a style sheet replaces the one that band gave the row, so the fill is repeated here
    // beside the border and the rounded corners.
    search->setStyleSheet(
        QStringLiteral("#searchRow { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(css(withAlpha(primary, 0.06)), css(withAlpha(primary, 0.09))));
    auto* row = new QHBoxLayout(search);
    row->setContentsMargins(9, 6, 9, 6);
    row->setSpacing(6);
    row->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), 11.5, secondary, search));

    // The query goes in with the constructor, before textChanged is connected, so that it is not
    // sent back to the model as typing.
    m_searchField = new QLineEdit(m_model.query(), search);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setFrame(false);
    m_searchField->setPlaceholderText(tr("Filter apps across all shelves…"));
    m_searchField->setAccessibleName(m_searchField->placeholderText());
    m_searchField->setFont(Typography::font(12));
    // Lets the tint of the row show through the field.
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    connect(m_searchField, &QLineEdit::textChanged, &m_model, &ShelfPanelModel::setQuery);
    // The filter sits on the field because it has the keyboard while someone types, and it sees
    // each key press before the field does.
    m_searchField->installEventFilter(this);
    row->addWidget(m_searchField, 1);

    m_clearSearchButton
        = symbolButton(QStringLiteral("xmark.circle.fill"), 11.5, secondary, tr("Clear"), search);
    m_clearSearchButton->setObjectName(QStringLiteral("clearSearchButton"));
    m_clearSearchButton->setToolTip(tr("Clear"));
    // Clears the model's query, not the field; showState then empties the field and hides this
    // button.
    connect(m_clearSearchButton, &QToolButton::clicked, &m_model, &ShelfPanelModel::clearQuery);
    row->addWidget(m_clearSearchButton);
    return search;
}

// Command-Z in the search undoes its typing; with no typing to undo, it undoes the last edit of the shelves.
bool ShelfHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_searchField || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps the key press from the field. In the other case the press goes on to
    // the field, which undoes its own typing.
    if (key->matches(QKeySequence::Undo) && !m_searchField->isUndoAvailable()) {
        m_model.undo();
        return true;
    }
    // Redo looks at its own side of the field's history. Just after typing the field has something
    // to undo but nothing to redo, so Undo stays with the field while Redo goes to the model.
    if (key->matches(QKeySequence::Redo) && !m_searchField->isRedoAvailable()) {
        m_model.redo();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShelfHeaderView::showState()
{
    m_counters->setText(m_model.counters());
    m_counters->setToolTip(m_model.counters());
    // The field follows the model only when they differ, so that typing keeps its cursor.
    if (m_searchField->text() != m_model.query())
        m_searchField->setText(m_model.query());
    // Follows the model's query, so the button is there only while there is something to clear.
    m_clearSearchButton->setVisible(!m_model.query().isEmpty());

    showEditButton();

    if (m_model.isRefreshing()) {
        if (m_refreshSpin->state() != QAbstractAnimation::Running)
            m_refreshSpin->start();
        // Leaves before the lines below, which would stop the turning and set the symbol upright
        // in the middle of a refresh.
        return;
    }
    m_refreshSpin->stop();
    // Stopping leaves the symbol at its last angle, say 130 degrees, so it is drawn upright again.
    // Before the first turn the property does not exist and reads as 0, and the icon the button
    // was made with stays.
    if (m_refreshButton->property("angle").toDouble() != 0)
        setRefreshAngle(0);
}

// A style sheet costs a polish of the button: only when edit mode comes or goes.
void ShelfHeaderView::showEditButton()
{
    const bool editing = m_model.isEditMode();
    if (m_editButtonShowsEditing == editing)
        return;
    m_editButtonShowsEditing = editing;
    const QColor primary = palette().color(QPalette::WindowText);
    m_editButton->setText(editing ? tr("Done") : tr("Edit"));
    m_editButton->setAccessibleName(m_editButton->text());
    // The colours are written into the sheet as they are now: white on the highlight while
    // editing, the text colour on a faint tint of itself otherwise.
    m_editButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                       " border-radius: 7px; padding: 4px 9px; }")
            .arg(css(editing ? QColor(Qt::white) : primary),
                css(editing ? palette().color(QPalette::Highlight) : withAlpha(primary, 0.08))));
}

// Turns a fresh upright symbol each time instead of the icon last shown, so that the smoothing of
// one step does not add to the next. The symbol's name, size and colour must match those in
// makeTitleRow, or its look would change as soon as it turns.
void ShelfHeaderView::setRefreshAngle(double degrees)
{
    const QColor secondary = withAlpha(palette().color(QPalette::WindowText), secondaryAlpha);
    m_refreshButton->setIcon(rotated(
        Symbols::pixmap(QStringLiteral("arrow.clockwise"), 11.5, secondary, devicePixelRatioF()), degrees));
    // Read by showState, which redraws the symbol only when this is not 0.
    m_refreshButton->setProperty("angle", degrees);
}

} // namespace tuckbay::ui
