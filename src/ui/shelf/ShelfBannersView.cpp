/*
 * Stacks the panel's notices, each with a divider under it, and shows those whose condition the
 * model reports. The banners are built once in the constructor; after that showState only shows or
 * hides them whenever the model's state changes. The members hold the boxes that withDividerBelow
 * returns, not the bands inside, so a hidden notice takes its line with it.
 */
#include "ui/shelf/ShelfBannersView.h"

#include "ui/common/Buttons.h"
#include "ui/common/Style.h"
#include "ui/common/Typography.h"
#include "ui/shelf/PanelParts.h"
#include "ui/shelf/ShelfPanelModel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tuckbay::ui {

using namespace style;
using namespace panel;

ShelfBannersView::ShelfBannersView(ShelfPanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("banners"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_accessibilityBanner = withDividerBelow(makeAccessibilityBanner());
    column->addWidget(m_accessibilityBanner);
    m_applicationsInstallBanner = withDividerBelow(makeApplicationsInstallBanner());
    column->addWidget(m_applicationsInstallBanner);
    m_editModeBanner = withDividerBelow(makeEditModeBanner());
    column->addWidget(m_editModeBanner);
    connect(&m_model, &ShelfPanelModel::stateChanged, this, &ShelfBannersView::showState);
    // Conditions that already hold when the view is built show at once, without waiting for a
    // change.
    showState();
}

// Each banner is decided by itself; nothing here makes one exclude another. With none showing, the
// column has no margins or spacing left to take up height.
void ShelfBannersView::showState()
{
    m_accessibilityBanner->setVisible(m_model.needsAccessibility());
    m_applicationsInstallBanner->setVisible(m_model.needsMoveToApplications());
    m_editModeBanner->setVisible(m_model.isEditMode());
}

// Symbol, title over a wrapping message, and room for a button at the end.
QWidget* ShelfBannersView::makeBanner(const QString& objectName, const QString& symbol, const QColor& tint,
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
    // The stretch gives the texts the spare width, so a button added afterwards keeps its own
    // width at the end of the row.
    row->addLayout(texts, 1);
    row->addSpacing(4);
    return banner;
}

QWidget* ShelfBannersView::makeAccessibilityBanner()
{
    QWidget* banner = makeBanner(QStringLiteral("accessibilityBanner"),
        QStringLiteral("hand.raised.circle.fill"), QColor(255, 149, 0), tr("Accessibility Needed"),
        tr("Grant Accessibility so Tuckbay can discover and trigger your menu bar icons."));
    QPushButton* grant
        = prominentButton(tr("Grant…"), Typography::font(11.5, QFont::Medium), ControlSize::small, banner);
    grant->setObjectName(QStringLiteral("grantButton"));
    // The click only asks; the banner goes away when the model no longer reports the need and
    // showState runs.
    connect(grant, &QPushButton::clicked, &m_model, &ShelfPanelModel::requestAccessibility);
    // The layout is the row that makeBanner installed, and adding to it appends, so the button
    // lands after the texts and the space that closes the row.
    banner->layout()->addWidget(grant);
    return banner;
}

// This one only informs, so no button follows the texts. Its tint is the palette's highlight as it
// is when the banner is built, while the Accessibility banner has a fixed orange.
QWidget* ShelfBannersView::makeApplicationsInstallBanner()
{
    return makeBanner(QStringLiteral("applicationsInstallBanner"), QStringLiteral("folder.badge.gearshape"),
        palette().color(QPalette::Highlight), tr("Install in /Applications to Hide Icons"),
        tr("macOS 27 requires Tuckbay.app to run from /Applications so MenuBarAgent never hides Tuckbay's "
           "own icon."));
}

// Built without makeBanner because it has one line of text in place of a title and message. It is
// also flatter, with margins of 7 above and below instead of 9.
QWidget* ShelfBannersView::makeEditModeBanner()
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
    // A long translation makes the banner taller instead of forcing the panel wider.
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return banner;
}

} // namespace tuckbay::ui
