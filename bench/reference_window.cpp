// The yardstick for Tuckbay's start and idle: the least Qt Widgets program that shows a window. It says
// "shown" once the window has been painted, then waits, idle, until it is ended.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class ReferenceWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), palette().window());
        if (!std::exchange(m_shown, true)) {
            std::puts("shown");
            std::fflush(stdout);
        }
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ReferenceWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
