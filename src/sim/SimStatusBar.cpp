/*
 * Makes status items that are handles to entries in the simulated desktop. Each gets a key from
 * addOwnItem when it is built and passes that key with its later calls, so the desktop holds what
 * is shown and only the length is also kept here. Frames come from the desktop in top-left
 * coordinates and are converted by SimScreens.
 */
#include "sim/SimStatusBar.h"

#include "sim/SimScreens.h"
#include "sim/SimulatedDesktop.h"

#include <QPointer>

namespace tuckbay::sim {

namespace {

    class SimStatusItem final : public StatusItem {
    public:
        SimStatusItem(SimulatedDesktop& desktop, SimScreens& screens, double length)
            : m_desktop(&desktop)
            , m_screens(screens)
            , m_key(desktop.addOwnItem(length))
            , m_length(length)
        {
        }

        ~SimStatusItem() override
        {
            // The item belongs to the caller and may outlive the desktop, in which case the
            // pointer is null and nothing is left to remove. The other methods call through it
            // directly and need the desktop alive.
            if (m_desktop)
                m_desktop->removeOwnItem(m_key);
        }

        void setAutosaveName(const QString& name) override { m_desktop->setOwnItemAutosaveName(m_key, name); }
        void setVisible(bool visible) override
        {
            update([&](StatusItemEntry& entry) { entry.visible = visible; });
        }
        double length() const override { return m_length; }
        void setLength(double length) override
        {
            m_length = length;
            m_desktop->setOwnItemLength(m_key, length);
        }
        void setTitle(const QString& title) override
        {
            update([&](StatusItemEntry& entry) { entry.title = title; });
        }
        void setFont(const QFont& font) override
        {
            update([&](StatusItemEntry& entry) { entry.font = font; });
        }
        void setImage(const QImage& image) override
        {
            update([&](StatusItemEntry& entry) { entry.image = image; });
        }
        void setToolTip(const QString&) override { }
        void setEnabled(bool enabled) override
        {
            update([&](StatusItemEntry& entry) { entry.enabled = enabled; });
        }
        void setHighlighted(bool highlighted) override
        {
            update([&](StatusItemEntry& entry) { entry.highlighted = highlighted; });
        }
        void setAction(std::function<void(const StatusItemClick&)> action) override
        {
            m_desktop->setOwnItemAction(m_key, std::move(action));
        }

        std::optional<QRectF> buttonScreenFrame() const override
        {
            // Asked for on each call rather than stored, so the answer follows the desktop's
            // layout.
            const std::optional<QRectF> frame = m_desktop->ownItemFrame(m_key);
            if (!frame)
                return std::nullopt;
            return m_screens.toScreenCoordinates(*frame);
        }

        std::optional<Screen> buttonScreen() const override
        {
            // The frame only tells whether the button has a place; its position does not choose
            // the screen.
            if (!m_desktop->ownItemFrame(m_key))
                return std::nullopt;
            return m_screens.mainScreen();
        }

    private:
        // The setters' lambdas hold their arguments by reference, so the desktop has to run the
        // change before updateOwnItem returns and must not keep it.
        void update(const std::function<void(StatusItemEntry&)>& change)
        {
            m_desktop->updateOwnItem(m_key, change);
        }

        QPointer<SimulatedDesktop> m_desktop;
        SimScreens& m_screens;
        const quint64 m_key;
        double m_length;
    };

} // namespace

SimStatusBar::SimStatusBar(SimulatedDesktop& desktop, SimScreens& screens)
    : m_desktop(desktop)
    , m_screens(screens)
{
}

std::unique_ptr<StatusItem> SimStatusBar::statusItemWithLength(double length)
{
    return std::make_unique<SimStatusItem>(m_desktop, m_screens, length);
}

} // namespace tuckbay::sim
