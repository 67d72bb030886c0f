#pragma once

#include "core/menubar/HidingStatus.h"

namespace tuckbay {

// The Mac's hiding as a stand-in controller shows it: every strategy under its own name, and a summary,
// a status message and the wait for the move that the test sets, each told to observers when it changes.
class FixedHidingStatus final : public HidingStatus {
public:
    QString desktopName() const override { return QStringLiteral("macOS 27"); }
    QList<MenuBarHidingStrategy> strategies() const override
    {
        const auto all = allCases<MenuBarHidingStrategy>();
        return { all.begin(), all.end() };
    }
    QString strategyName(MenuBarHidingStrategy strategy) const override { return displayName(strategy); }
    QString strategySubtitle(MenuBarHidingStrategy strategy) const override { return subtitle(strategy); }
    QString statusSummary() const override { return m_summary; }
    bool requiresMoveToApplications() const override { return m_requiresMove; }
    QString statusMessage() const override { return m_message; }

    void setStatusSummary(const QString& summary)
    {
        m_summary = summary;
        emit statusSummaryChanged();
    }
    void setRequiresMoveToApplications(bool requiresMove)
    {
        m_requiresMove = requiresMove;
        emit requiresMoveToApplicationsChanged();
    }
    void setStatusMessage(const QString& message)
    {
        m_message = message;
        emit statusMessageChanged();
    }

private:
    QString m_summary;
    bool m_requiresMove = false;
    QString m_message;
};

} // namespace tuckbay
