#pragma once

#include <QLocalServer>
#include <QObject>

namespace tuckbay {

// One Tuckbay per user and data folder. A second launch hands itself to the running one, which then
// opens its shelf, and ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);

    // False when another instance runs and has been told of this launch; true otherwise.
    bool claim();
    // Lets the next launch be the instance.
    void release();

signals:
    void reopened();

private:
    const QString m_name;
    QLocalServer m_server;
};

} // namespace tuckbay
