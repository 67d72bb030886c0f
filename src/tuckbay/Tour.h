#pragma once

#include <QDir>
#include <QImage>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

namespace tuckbay {

class AppDelegate;

namespace sim {
    class SimulatedPlatform;
}

// A short walk through Tuckbay for a screen nobody watches: the first-launch walkthrough, the shelf,
// edit mode, a search, each settings page and the status item's menu, each saved as a picture of the
// whole screen. Tuckbay quits at the end.
class Tour final : public QObject {
    Q_OBJECT

public:
    Tour(AppDelegate& delegate, sim::SimulatedPlatform& platform, const QDir& pictures,
        QObject* parent = nullptr);

    void start();

private:
    struct Stop {
        QString name;
        std::function<void()> action;
    };

    void next();
    void picture(const QString& name);
    // Why the picture could not be saved at `path`.
    static std::optional<QString> save(const QImage& image, const QString& path);
    void click(const QString& objectName);

    AppDelegate& m_delegate;
    sim::SimulatedPlatform& m_platform;
    const QDir m_pictures;
    std::vector<Stop> m_stops;
    size_t m_next = 0;
};

} // namespace tuckbay
