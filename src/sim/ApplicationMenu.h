#pragma once

#include <QFrame>

namespace tuckbay::sim {

// The menu that another application's status item opens. It belongs to that application, not to
// Tuckbay, so it is a window of its own rather than a popup of this process: Tuckbay's windows closing or
// Tuckbay ceasing to be active leave it open. It closes as a person dismisses it: by choosing an entry, by
// Escape, or by a click in any other of the simulated desktop's windows (a click on its own item only
// closes it).
class ApplicationMenu final : public QFrame {
    Q_OBJECT

public:
    // `item` is the item's frame on the screen; the menu opens under it.
    ApplicationMenu(const QString& id, const QString& via, const QRect& item, QWidget* parent = nullptr);

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addEntry(const QString& text, bool enabled);
    void placeUnderItem();
    bool isElsewhere(QObject* watched) const;

    QRect m_item;
    // A press on its own item closed it; the release that ends that click goes nowhere either.
    bool m_closingWithRelease = false;
};

} // namespace tuckbay::sim
