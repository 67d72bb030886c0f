#include "ui/onboarding/StepDots.h"

#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace tuckbay::ui {

namespace {

    // A spring of 0.28 s response and 0.8 damping, run until it has settled to within a thousandth.
    constexpr double springResponse = 0.28;
    constexpr double springDamping = 0.8;
    constexpr int springMilliseconds = 400;

    // The spring's way from 0 to 1, a little past 1 and back, over the animation's progress; it ends
    // exactly at 1 so that the animation arrives where it was sent.
    qreal springProgress(qreal progress)
    {
        if (progress >= 1)
            return 1;
        const double angular = 2 * M_PI / springResponse;
        const double decay = springDamping * angular;
        const double damped = angular * std::sqrt(1 - springDamping * springDamping);
        const double t = progress * springMilliseconds / 1000.0;
        return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
    }

} // namespace

StepDots::StepDots(int count, int step, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
    , m_step(step)
    , m_startEmphasis(count, 0.0)
    , m_spring(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("stepDots"));
    setFixedSize(sizeHint());
    m_spring->setObjectName(QStringLiteral("dotsSpring"));
    m_spring->setDuration(springMilliseconds);
    QEasingCurve spring;
    spring.setCustomType(springProgress);
    m_spring->setEasingCurve(spring);
    m_spring->setStartValue(0.0);
    m_spring->setEndValue(1.0);
    m_spring->setCurrentTime(springMilliseconds); // at rest on the first step
    connect(m_spring, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// A move that interrupts another sets off from where the dots are.
void StepDots::setStep(int step)
{
    if (step == m_step)
        return;
    for (int index = 0; index < m_count; ++index)
        m_startEmphasis[index] = emphasis(index);
    m_step = step;
    m_spring->stop();
    m_spring->start();
}

double StepDots::emphasis(int index) const
{
    const double target = index == m_step ? 1 : 0;
    return m_startEmphasis[index] + (target - m_startEmphasis[index]) * m_spring->currentValue().toDouble();
}

double StepDots::dotWidth(int index) const
{
    return shortWidth + (longWidth - shortWidth) * emphasis(index);
}

QColor StepDots::dotColor(int index) const
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor faint = style::withAlpha(colors.label(), 0.18);
    const QColor accent = colors.accent();
    const double share = std::clamp(emphasis(index), 0.0, 1.0);
    return QColor::fromRgbF(float(faint.redF() + (accent.redF() - faint.redF()) * share),
        float(faint.greenF() + (accent.greenF() - faint.greenF()) * share),
        float(faint.blueF() + (accent.blueF() - faint.blueF()) * share),
        float(faint.alphaF() + (accent.alphaF() - faint.alphaF()) * share));
}

// Room for the widest moment: one long dot, the others short, and what the spring's overshoot adds.
QSize StepDots::sizeHint() const
{
    const double width = longWidth + (m_count - 1) * (shortWidth + spacing) + 2;
    return QSizeF(width, height).toSize();
}

void StepDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = 0;
    for (int index = 0; index < m_count; ++index) {
        painter.setBrush(dotColor(index));
        painter.drawRoundedRect(QRectF(x, 0, dotWidth(index), height), height / 2, height / 2);
        x += dotWidth(index) + spacing;
    }
}

} // namespace tuckbay::ui
