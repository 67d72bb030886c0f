#pragma once

#include <QWidget>

namespace tuckbay::ui {

class ShelfPanelModel;

// What stands between the header and the shelves, each while it applies: Accessibility is needed, Tuckbay
// must move to /Applications, edit mode is on.
class ShelfBannersView final : public QWidget {
    Q_OBJECT

public:
    ShelfBannersView(ShelfPanelModel& model, QWidget* parent);

private:
    QWidget* makeBanner(const QString& objectName, const QString& symbol, const QColor& tint,
        const QString& title, const QString& message);
    QWidget* makeAccessibilityBanner();
    QWidget* makeApplicationsInstallBanner();
    QWidget* makeEditModeBanner();
    void showState();

    ShelfPanelModel& m_model;
    QWidget* m_accessibilityBanner = nullptr;
    QWidget* m_applicationsInstallBanner = nullptr;
    QWidget* m_editModeBanner = nullptr;
};

} // namespace tuckbay::ui
