#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/MenuBarRenderer.h"
#include "sim/ScenarioReader.h"
#include "sim/ScenarioRunner.h"
#include "tuckbay/AppDelegate.h"
#include "ui/common/Symbols.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelController.h"
#include "ui/shelf/ShelfRootView.h"
#include "ui/shelf/ShelfSectionView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QVariantAnimation>
#include <cstdio>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

// The palettes a person would have on a light and on a dark desktop.
QPalette paletteFor(bool dark)
{
    QPalette palette = QApplication::style()->standardPalette();
    if (!dark) {
        palette.setColor(QPalette::Highlight, QColor(0, 122, 255));
        return palette;
    }
    const QColor window(40, 40, 44);
    const QColor text(235, 235, 240);
    for (const auto role : { QPalette::Window, QPalette::Button, QPalette::AlternateBase })
        palette.setColor(role, window);
    palette.setColor(QPalette::Base, QColor(30, 30, 34));
    for (const auto role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText })
        palette.setColor(role, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::PlaceholderText, QColor(150, 150, 158));
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Tuckbay on the default desktop, driven as a person would drive it, and pictured at each state.
class Gallery {
public:
    Gallery(Scenario scenario, QDir out, bool dark)
        : m_out(std::move(out))
        , m_dark(dark)
    {
        qApp->setPalette(paletteFor(dark));
        m_runner = std::make_unique<ScenarioRunner>(std::move(scenario), QString(), &SimulatedTuckbay::start);
        if (!m_runner->prepare())
            qFatal("tuckbay-gallery: %s", qPrintable(m_runner->error()));
        settle();
    }

    bool failed() const { return m_failed; }

    void run()
    {
        arrangeShelves();
        settle();
        save(QStringLiteral("bar-with-badge"), barPicture());

        shelf().openShelf();
        settle();
        const std::pair<LabeledShelfLayout, const char*> layouts[] = {
            { LabeledShelfLayout::twoColumnTiles, "shelf-two-column-tiles" },
            { LabeledShelfLayout::singleColumnList, "shelf-single-column-list" },
            { LabeledShelfLayout::iconGrid, "shelf-icon-grid" },
        };
        for (const auto& [layout, name] : layouts) {
            // Captured by copy in an initialiser: clang 14 cannot capture a structured binding.
            store().updateSettings(
                [layout = layout](AppSettings& settings) { settings.labeledLayout = layout; });
            settle();
            save(QString::fromLatin1(name), scene());
        }
        store().updateSettings(
            [](AppSettings& settings) { settings.labeledLayout = LabeledShelfLayout::twoColumnTiles; });

        search(QStringLiteral("te"));
        save(QStringLiteral("search"), scene());
        search(QStringLiteral("nothing like this"));
        save(QStringLiteral("search-no-match"), scene());
        search(QString());

        click(QStringLiteral("newShelfButton"));
        child<QLineEdit>(QStringLiteral("newShelfNameField"))->setText(QStringLiteral("Travel"));
        settle();
        save(QStringLiteral("new-shelf-composer"), scene());
        click(QStringLiteral("cancelShelfButton"));

        m_runner->runStep(step::Quit { 414 }); // Vaultkeep quits: its item goes offline
        settle();
        click(QStringLiteral("editButton"));
        settle();
        save(QStringLiteral("edit-mode-with-offline-items"), scene());
        rootView().sections().first()->tiles().first()->click(false);
        settle();
        save(QStringLiteral("alias-editor"), scene());
        click(QStringLiteral("closeAliasButton"));
        click(QStringLiteral("editButton"));

        m_runner->runStep(step::Revoke { PermissionKind::accessibility });
        settle(4);
        save(QStringLiteral("banner-accessibility"), scene());
        m_runner->runStep(step::Grant { PermissionKind::accessibility });
        settle(4);

        coordinator().moveItem(QStringLiteral("app.dropstack::history"), QStringLiteral("utilities"));
        settle(0.5);
        save(QStringLiteral("notice"), scene());

        shelf().closeShelf();
        settle(3);
        shelf().updateStatusBadge();
        m_runner->platform().hidEvents().post(
            { MouseEventType::rightMouseDown, triggerFrame().center(), MouseButton::right, 0 });
        QApplication::processEvents();
        // Where the menu was asked to open: the offscreen screen is too small to hold it there.
        save(QStringLiteral("context-menu"),
            scene(shelf().contextMenu(), (triggerFrame().bottomLeft() + QPointF(0, 4)).toPoint()));
        shelf().contextMenu()->close();

        for (const SettingsTab tab : allCases<SettingsTab>()) {
            app().delegate().settingsWindowController()->show(tab);
            settle();
            save(QStringLiteral("settings-") + rawValue(tab).toLower(),
                app().delegate().settingsWindowController()->window()->grab().toImage());
        }
        app().delegate().settingsWindowController()->window()->close();

        coordinator().requestShowOnboarding();
        OnboardingView& walkthrough = *app().delegate().onboardingController()->window();
        for (int step = 1; step <= OnboardingView::stepCount; ++step) {
            settle();
            save(QStringLiteral("onboarding-step-%1").arg(step), walkthrough.grab().toImage());
            if (step < OnboardingView::stepCount)
                walkthrough.findChild<QAbstractButton*>(QStringLiteral("primaryButton"))->click();
        }
        walkthrough.close();
    }

    // The banner that asks for the move to Applications shows only for a copy run from elsewhere.
    void runOutsideApplications()
    {
        store().updateSettings(
            [](AppSettings& settings) { settings.hidingStrategy = MenuBarHidingStrategy::nativeMacOS27; });
        shelf().openShelf();
        settle();
        save(QStringLiteral("banner-applications-install"), scene());
    }

private:
    SimulatedTuckbay& app() { return *static_cast<SimulatedTuckbay*>(m_runner->tuckbay()); }
    ShelfPanelController& shelf() { return *app().shelf(); }
    AppCoordinator& coordinator() { return app().system().coordinator(); }
    ShelfStore& store() { return app().system().store(); }
    ShelfRootView& rootView() { return *shelf().rootView(); }

    template <typename T> T* child(const QString& name)
    {
        T* found = rootView().findChild<T*>(name);
        if (!found)
            qFatal("tuckbay-gallery: no %s in the shelf", qPrintable(name));
        return found;
    }

    void click(const QString& button)
    {
        child<QAbstractButton>(button)->click();
        settle();
    }

    void search(const QString& text)
    {
        child<QLineEdit>(QStringLiteral("searchField"))->setText(text);
        settle();
    }

    // The desktop's own shelves with something on each; the shelf of one's own shows icons only.
    void arrangeShelves()
    {
        const std::pair<const char*, const char*> moves[] = {
            { "io.tempolabs.timer::Tempo", "ai-agents" },
            { "com.vaultkeep.mac::vault", "ai-agents" },
            { "com.weatherly.mac::now", "hidden" },
        };
        for (const auto& [rawID, shelfID] : moves) {
            if (!store().assignments().contains(QString::fromLatin1(rawID))
                || !store().shelfWithID(QString::fromLatin1(shelfID)))
                qFatal("tuckbay-gallery: the desktop has no item %s or no shelf %s", rawID, shelfID);
            coordinator().moveItem(QString::fromLatin1(rawID), QString::fromLatin1(shelfID));
        }
        store().setShelfLabels(QStringLiteral("utilities"), false);
    }

    // Lets virtual time pass and every motion arrive where it goes.
    void settle(double seconds = 2)
    {
        m_runner->runStep(step::Wait { seconds });
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QVariantAnimation* motion : window->findChildren<QVariantAnimation*>()) {
                if (motion->state() == QAbstractAnimation::Running && motion->loopCount() == 1)
                    motion->setCurrentTime(motion->totalDuration());
            }
        }
        QApplication::processEvents();
    }

    QRectF triggerFrame() const
    {
        for (const auto& item : m_runner->platform().desktop().picture().items) {
            if (item.id == QLatin1String("tuckbay::trigger"))
                return item.frame;
        }
        return {};
    }

    QImage barPicture() const
    {
        const MenuBarPicture picture = m_runner->platform().desktop().picture();
        const qreal scale = qApp->devicePixelRatio();
        QImage bar((QSizeF(picture.geometry.displayWidth, picture.geometry.menuBarHeight) * scale).toSize(),
            QImage::Format_ARGB32_Premultiplied);
        bar.setDevicePixelRatio(scale);
        QPainter painter(&bar);
        MenuBarRenderer::paint(painter, picture, appearanceOf(qApp->palette()));
        painter.end();
        // The status items' end of the bar, from the trigger's left.
        const double left = std::max(0.0, triggerFrame().left() - 220);
        return bar.copy(QRectF(left * scale, 0, bar.width() - left * scale, bar.height()).toRect());
    }

    // The menu bar and, under it, the open panel or a menu, over a plain desktop, cut to what matters.
    QImage scene(QWidget* popup = nullptr, std::optional<QPoint> popupAt = std::nullopt)
    {
        const MenuBarGeometry geometry = m_runner->platform().desktop().picture().geometry;
        QWidget* window = popup ? popup : static_cast<QWidget*>(shelf().panel());
        const QRect placed(popupAt.value_or(window->pos()), window->size());
        const qreal scale = qApp->devicePixelRatio();
        const double left = std::max(0, std::min(placed.left(), qRound(triggerFrame().left())) - 40);
        const QRectF area(left, 0, geometry.displayWidth - left, placed.bottom() + 24);
        QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        QLinearGradient desktop(0, 0, 0, area.bottom());
        desktop.setColorAt(0, m_dark ? QColor(0x27, 0x2d, 0x3a) : QColor(0xdc, 0xe4, 0xee));
        desktop.setColorAt(1, m_dark ? QColor(0x14, 0x18, 0x20) : QColor(0xc3, 0xcf, 0xdc));
        painter.fillRect(QRectF(0, 0, geometry.displayWidth, area.bottom()), desktop);
        MenuBarRenderer::paint(
            painter, m_runner->platform().desktop().picture(), appearanceOf(qApp->palette()));
        painter.drawPixmap(placed.topLeft(), window->grab());
        return image;
    }

    void save(const QString& name, const QImage& image)
    {
        const QString path
            = m_out.filePath(name + (m_dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
        if (!image.save(path)) {
            std::fprintf(stderr, "tuckbay-gallery: cannot write %s\n", qPrintable(path));
            m_failed = true;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    }

    QDir m_out;
    bool m_dark;
    std::unique_ptr<ScenarioRunner> m_runner;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures for high-density screens.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Symbols::useIconTheme();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes pictures of Tuckbay's shelf in its main states, its settings and its walkthrough, light and "
        "dark, on a simulated desktop."));
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
        QStringLiteral("The desktop (JSON) to picture Tuckbay on."), QStringLiteral("file"),
        QStringLiteral("scenarios/default.json"));
    const QCommandLineOption outOption(QStringLiteral("out"),
        QStringLiteral("Write the pictures into <folder>."), QStringLiteral("folder"),
        QStringLiteral("screenshots"));
    parser.addOptions({ scenarioOption, outOption });
    parser.process(app);

    ScenarioReader::Result read = ScenarioReader::readFile(parser.value(scenarioOption));
    if (!read.scenario) {
        std::fprintf(stderr, "tuckbay-gallery: %s\n", qPrintable(read.error));
        return 2;
    }
    Scenario scenario = *read.scenario;
    scenario.steps.clear();
    QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tuckbay-gallery: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    bool failed = false;
    for (const bool dark : { false, true }) {
        Gallery gallery(scenario, out, dark);
        gallery.run();
        Scenario elsewhere = scenario;
        elsewhere.tuckbay.bundlePath = QStringLiteral("/Users/you/Downloads/Tuckbay.app");
        Gallery outside(elsewhere, out, dark);
        outside.runOutsideApplications();
        failed = failed || gallery.failed() || outside.failed();
    }
    return failed ? 1 : 0;
}
