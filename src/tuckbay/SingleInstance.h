#pragma once

#include <QLocalServer>
#include <QObject>

namespace tuckbay {

// One Tuckbay per data folder. Whichever launch first locks a file in the folder is the instance; a later
// launch on the same folder, under whatever name it was given, hands itself to the instance, which then
// opens its shelf. The lock goes with the process, however it ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Claim { claimed, heldByAnother, failed };

    // `dataFolder` exists and is the user's.
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Of launches on one folder at the same moment exactly one claims it.
    Claim claim();
    // Why the last claim failed, for the user.
    const QString& problem() const { return m_problem; }
    // Tells the instance that holds the folder of this launch; false when it did not answer in time.
    bool notifyHolder();
    // Lets the next launch be the instance.
    void release();

    // Where the instances' channels are: the user's runtime folder when it is private, otherwise a
    // private folder in the user's cache. Empty when there is no such folder.
    static QString channelFolder();

signals:
    void reopened();

private:
    // The same for every name of the data folder.
    QString channelPath() const;

    const QString m_dataFolder;
    QString m_problem;
    int m_lock = -1;
    QLocalServer m_server;
};

} // namespace tuckbay
