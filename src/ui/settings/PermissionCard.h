#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tuckbay::ui {

// One permission on the Permissions page: its title with a badge saying where it stands, why Tuckbay
// needs it, and one button. Badge and button read differently once the permission is in its good state.
class PermissionCard final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString description;
        QString goodBadge;
        QString otherBadge;
        QString goodButton;
        QString otherButton;
    };

    // The badge and the button are named after the card: "<name>Badge", "<name>Button".
    PermissionCard(const QString& objectName, Texts texts, QWidget* parent = nullptr);

    QPushButton* button() const { return m_button; }
    void setGood(bool good);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Texts m_texts;
    QLabel* m_badge;
    QPushButton* m_button;
};

} // namespace tuckbay::ui
