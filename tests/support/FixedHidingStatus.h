#pragma once

#include "core/menubar/HidingStatus.h"

namespace tuckbay {

// The Mac's hiding as a stand-in controller shows it: every strategy under its own name, and a summary
// the test sets.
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
    bool requiresMoveToApplications() const override { return false; }

    void setStatusSummary(const QString& summary)
    {
        m_summary = summary;
        emit statusSummaryChanged();
    }

private:
    QString m_summary;
};

} // namespace tuckbay
