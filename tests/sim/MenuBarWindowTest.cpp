#include "sim/MenuBarWindow.h"

#include "sim/MenuBarRenderer.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTest>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The palette of a person who chose the dark appearance.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 44));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 240));
    return palette;
}

// The largest difference of any channel between two images of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

TEST(MenuBarWindowTest, ShowsTheCapturedPictureOverTheBarInEitherAppearance)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    EXPECT_EQ(window.size(), QSize(1000, 24));

    for (const Appearance appearance : { Appearance::light, Appearance::dark }) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        window.setPalette(appearance == Appearance::dark ? darkPalette() : QPalette());
        qApp->setPalette(window.palette());
        // The window draws what the capture takes, at its own scale of one pixel per point, with the
        // bar showing where the items' windows are transparent.
        const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage captured
            = *fixture.platform.screenCapture().render({ 1, QRectF(0, 0, 1000, 24), 1000, 24, false, false });
        QImage overBar(captured.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&overBar);
        MenuBarRenderer::paintEmptyBar(painter, 1000, 24, appearance);
        painter.drawImage(0, 0, captured);
        painter.end();
        EXPECT_LE(largestDifference(drawn, overBar), 2);
    }
    qApp->setPalette(QPalette());

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(820, 12));
    const QJsonArray opened = fixture.eventsOfType("menuOpened");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]["id"], "com.example.alpha::item-1");
    EXPECT_EQ(window.findChildren<QMenu*>().size(), 1); // the item's menu pops up under it
}

TEST(MenuBarWindowTest, AControlDragIsACommandDrag)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(853, 12));
    QTest::mouseMove(&window, QPoint(880, 12)); // with the button held
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(912, 12));
    EXPECT_EQ(fixture.item("com.example.beta::b")["x"], 866);
}

} // namespace
