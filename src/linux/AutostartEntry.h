#pragma once

#include "core/platform/LoginItems.h"

#include <QString>
#include <QStringList>

namespace tuckbay::xdg {

// Launch at login on a Linux desktop: a desktop entry in the user's autostart folder that starts this
// program with the arguments it needs there.
class AutostartEntry final : public LoginItems {
public:
    // `folder` is the autostart folder (~/.config/autostart).
    AutostartEntry(QString folder, QString program, QStringList arguments);

    static QString standardFolder();

    LoginItemStatus mainAppStatus() override;
    bool registerMainApp() override;
    bool unregisterMainApp() override;

private:
    QString path() const;

    const QString m_folder;
    const QString m_program;
    const QStringList m_arguments;
};

} // namespace tuckbay::xdg
