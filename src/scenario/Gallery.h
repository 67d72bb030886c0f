#pragma once

#include "sim/Scenario.h"

#include <QImage>
#include <QPalette>
#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tuckbay {

class AppCoordinator;
class ShelfStore;
class SimulatedTuckbay;
namespace sim {
    class ScenarioRunner;
}
namespace ui {
    class ShelfPanelController;
    class ShelfRootView;
}

// Tuckbay on a desktop, driven as a person would drive it through the shelf's main states, its settings
// and its walkthrough, and pictured at each state: the pictures of `make screenshots`, and the states a
// test looks through.
class Gallery final {
public:
    // One state: its name ("shelf-icon-grid"), the window that shows it (none for the menu bar alone) and
    // its picture over the desktop.
    using Shot = std::function<void(const QString& name, QWidget* window, const QImage& picture)>;

    // The palettes a person would have on a light and on a dark desktop.
    static QPalette paletteFor(bool dark);

    Gallery(sim::Scenario scenario, bool dark, Shot shot);
    ~Gallery();

    // Every state of a copy installed in Applications.
    void run();
    // The banner that asks for the move to Applications, which shows only for a copy run from elsewhere.
    void runOutsideApplications();

    // The store whose shelves and items the scenes show.
    ShelfStore& store();

private:
    SimulatedTuckbay& app();
    ui::ShelfPanelController& shelf();
    AppCoordinator& coordinator();
    ui::ShelfRootView& rootView();

    template <typename T> T* child(const QString& name);
    void click(const QString& button);
    void search(const QString& text);
    void arrangeShelves();
    void showRuleEditor();
    void settle(double seconds = 2);
    QRectF triggerFrame() const;
    QImage barPicture() const;
    QImage scene(QWidget* popup = nullptr, std::optional<QPoint> popupAt = std::nullopt);

    bool m_dark;
    Shot m_shot;
    std::unique_ptr<sim::ScenarioRunner> m_runner;
};

} // namespace tuckbay
