#include "ui/shelf/ShelfNoticeView.h"

#include "ui/common/Style.h"
#include "ui/common/Typography.h"
#include "ui/shelf/ShelfPanelModel.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QVariantAnimation>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr int lift = 42;
    constexpr int sideMargin = 16;
    constexpr int transitionMilliseconds = 160;
    constexpr int undoSpacing = 8;

} // namespace

ShelfNoticeView::ShelfNoticeView(ShelfPanelModel& model, QWidget* panel, QWidget* parent)
    : QLabel(parent)
    , m_model(model)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("toast"));
    setFont(Typography::font(11.5, QFont::Medium));
    // A notice may quote a path or a name from outside: it is shown as it is, never as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setIndent(0); // the style's padding alone sets the text in from the border
    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setBlurRadius(8);
    m_shadow->setOffset(0);
    setGraphicsEffect(m_shadow);

    m_undoButton = new QPushButton(tr("Undo"), this);
    m_undoButton->setObjectName(QStringLiteral("undoButton"));
    m_undoButton->setFont(Typography::font(11.5, QFont::DemiBold));
    m_undoButton->setFlat(true);
    m_undoButton->setCursor(Qt::PointingHandCursor);
    m_undoButton->setAccessibleName(m_undoButton->text());
    m_undoButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; }")
                                    .arg(css(panel->palette().color(QPalette::Highlight))));
    connect(m_undoButton, &QPushButton::clicked, &m_model, &ShelfPanelModel::undo);

    m_motion = new QVariantAnimation(this);
    m_motion->setObjectName(QStringLiteral("toastMotion"));
    m_motion->setDuration(transitionMilliseconds);
    m_motion->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_motion, &QVariantAnimation::valueChanged, this, &ShelfNoticeView::place);
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        if (!m_model.notice())
            hide();
    });

    // The pointer cannot rest on a notice just made.
    m_model.setNoticeHeld(false);
    m_message = m_model.notice().value_or(QString());
    setVisible(m_model.notice().has_value());
    // A notice made again (for a new palette) stands where the one before it stood.
    const double shown = m_model.notice() ? 1.0 : 0.0;
    m_motion->setStartValue(shown);
    m_motion->setEndValue(shown);
    connect(&m_model, &ShelfPanelModel::noticeChanged, this, &ShelfNoticeView::showNotice);
    connect(&m_model, &ShelfPanelModel::noticePosted, this, &ShelfNoticeView::announce);
    place(); // its style first: the border takes room from the text
    showNotice();
}

// A newer notice only changes the text of the one on screen.
void ShelfNoticeView::showNotice()
{
    const std::optional<QString>& notice = m_model.notice();
    if (notice) {
        m_message = *notice;
        fit();
        show();
        raise();
    }
    const double shown = m_motion->currentValue().toDouble();
    const double target = notice ? 1.0 : 0.0;
    if (m_motion->state() == QAbstractAnimation::Running && m_motion->endValue().toDouble() == target)
        return;
    m_motion->stop();
    m_motion->setStartValue(shown);
    m_motion->setEndValue(target);
    m_motion->start();
}

// The notice wraps to the panel, a margin short of either side. A word too wide for a line, as a long path
// is, is shortened in its middle, where a path says least; the whole text stays the notice's accessible
// name and, when shortened, its tooltip. "Undo" takes its room at the end.
void ShelfNoticeView::fit()
{
    const bool offersUndo = m_model.noticeOffersUndo();
    m_undoButton->setVisible(offersUndo);
    m_undoRoom = offersUndo ? undoSpacing + m_undoButton->sizeHint().width() : 0;
    place(); // the style's padding makes the room
    ensurePolished();
    // Its style's border and padding, around the text.
    const int frame = width() - contentsRect().width();
    const int widest = std::max(1, m_panel->width() - 2 * sideMargin - frame);
    const QFontMetrics metrics(font());
    QStringList lines = m_message.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) > widest)
                word = metrics.elidedText(word, Qt::ElideMiddle, widest);
        }
        line = words.join(QLatin1Char(' '));
    }
    const QString shown = lines.join(QLatin1Char('\n'));
    setText(shown);
    setToolTip(shown == m_message ? QString() : m_message);
    setAccessibleName(m_message);
    const QRect text = metrics.boundingRect(QRect(0, 0, widest, QWIDGETSIZE_MAX), Qt::TextWordWrap, shown);
    // A notice of several lines takes the whole width, so that a shortened word always has a line's room.
    const int noticeWidth = (text.height() > metrics.lineSpacing() ? widest : text.width() + 1) + frame;
    resize(noticeWidth, heightForWidth(noticeWidth));
    m_undoButton->resize(m_undoButton->sizeHint());
    m_undoButton->move(contentsRect().right() + 1 + undoSpacing, (height() - m_undoButton->height()) / 2);
    place();
}

// Screen readers say every notice as it is posted, also one the same as the notice on screen.
void ShelfNoticeView::announce()
{
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

// While the pointer rests on the notice it stays; the notice goes with the panel, so no hold outlasts it.
void ShelfNoticeView::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    m_model.setNoticeHeld(true);
}

void ShelfNoticeView::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_model.setNoticeHeld(false);
}

// Its colours and its shadow go transparent together, since a widget takes only one graphics effect.
void ShelfNoticeView::place()
{
    // One line is a capsule; more lines keep its rounded ends.
    const int oneLine = fontMetrics().height() + height() - contentsRect().height();
    const double shown = m_motion->currentValue().toDouble();
    move((m_panel->width() - width()) / 2, m_panel->height() - int(shown * (lift + height())));
    // The panel's colours: the notice's own palette takes on the colours its style sheet gives it.
    const QColor primary = m_panel->palette().color(QPalette::WindowText);
    setStyleSheet(
        // The text 12 points in from the sides and 6 from the top and bottom, the border among them; "Undo",
        // when offered, takes its room at the end.
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: %4px;"
                       " padding: 5px %5px 5px 11px; }")
            .arg(css(withAlpha(primary, shown)),
                css(withAlpha(m_panel->palette().color(QPalette::Window), shown)),
                css(withAlpha(primary, 0.15 * shown)))
            .arg(std::min(height(), oneLine) / 2)
            .arg(11 + m_undoRoom));
    m_shadow->setColor(withAlpha(Qt::black, 0.33 * shown));
}

} // namespace tuckbay::ui
