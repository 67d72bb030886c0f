/*
 * Draws one choice of a radio group whose selection is decided outside it. A click only emits the
 * button's signal; the owner answers with setSelected(), which swaps the mark, tells screen
 * readers and repaints the tint. The constructor builds the mark and the two labels and registers
 * the factory through which Qt gets the row's radio button interface. That interface reads
 * isSelected() and turns a press into click(), so mouse and screen reader end in the same signal.
 */
#include "ui/settings/HidingStrategyRow.h"

#include "core/models/RawValueEnum.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double markPoints = 14;
    constexpr double cornerRadius = 8;

    // To a screen reader the strategies are radio buttons, the one in use checked.
    class StrategyAccessible final : public QAccessibleWidget {
    public:
        explicit StrategyAccessible(HidingStrategyRow* row)
            : QAccessibleWidget(row, QAccessible::RadioButton)
        {
            addControllingSignal(QStringLiteral("clicked(bool)"));
        }

        QAccessible::State state() const override
        {
            QAccessible::State state = QAccessibleWidget::state();
            state.checkable = true;
            state.checked = static_cast<const HidingStrategyRow*>(widget())->isSelected();
            return state;
        }

        QStringList actionNames() const override { return { pressAction() }; }

        void doAction(const QString& action) override
        {
            if (action == pressAction())
                static_cast<HidingStrategyRow*>(widget())->click();
        }
    };

    // Qt calls a factory with the class names up an object's inheritance chain, so both the name
    // and the cast must fit. Null leaves the object to the other factories.
    QAccessibleInterface* strategyAccessible(const QString& className, QObject* object)
    {
        auto* row = qobject_cast<HidingStrategyRow*>(object);
        return className == QLatin1String("tuckbay::ui::HidingStrategyRow") && row
            ? new StrategyAccessible(row)
            : nullptr;
    }

} // namespace

HidingStrategyRow::HidingStrategyRow(
    MenuBarHidingStrategy strategy, const QString& name, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent)
    , m_strategy(strategy)
{
    // The static's initialiser runs once per process, so the first row installs the factory for
    // the rows after it.
    static const bool accessible = (QAccessible::installFactory(strategyAccessible), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("strategy:") + rawValue(strategy));
    setAccessibleName(name);
    const SystemColors colors = SystemColors::of(*this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    m_mark = new QLabel(this);
    m_mark->setObjectName(objectName() + QStringLiteral("Mark"));
    // A point lower than the name's first line, as the platform's radio marks sit.
    m_mark->setFixedSize(QSizeF(markPoints, markPoints + 1).toSize());
    // The 14 point mark sits at the foot of its 15 point label, which leaves the extra point above
    // it.
    m_mark->setAlignment(Qt::AlignBottom);
    row->addWidget(m_mark, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(label(name, Typography::font(13, QFont::DemiBold), colors.label(), this));
    QLabel* description = label(subtitle, Typography::font(10), colors.secondaryLabel(), this);
    description->setWordWrap(true);
    text->addWidget(description);
    row->addLayout(text, 1);

    // m_isSelected is false already, so no state change is announced; the call is here to draw the
    // first mark.
    setSelected(false);
}

void HidingStrategyRow::setSelected(bool selected)
{
    // Owners may call with an unchanged value, and only a real change is announced. The member is
    // set before the event goes out, because a screen reader that asks for the state in answer
    // gets it from isSelected().
    if (selected != m_isSelected) {
        m_isSelected = selected;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    const SystemColors colors = SystemColors::of(*this);
    const QColor color = selected ? colors.accent() : colors.secondaryLabel();
    m_mark->setPixmap(
        Symbols::pixmap(selected ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"),
            markPoints, color, devicePixelRatioF()));
    update();
}

void HidingStrategyRow::paintEvent(QPaintEvent*)
{
    if (!m_isSelected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(SystemColors::of(*this).accent(), 0.10));
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

} // namespace tuckbay::ui
