#pragma once

#include "core/storage/ShelfStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace tuckbay::test {

inline LiveMenuBarItem liveItem(
    const QString& bundle, const QString& key, const QString& appName, qint32 pid = 100)
{
    LiveMenuBarItem item;
    item.stableID = { bundle, key };
    item.pid = pid;
    item.bundleIdentifier = bundle;
    item.appName = appName;
    item.frame = QRectF(900, 0, 24, 37);
    item.isOnline = true;
    item.isShownInMenuBar = true;
    return item;
}

inline QStringList ids(const QList<LiveMenuBarItem>& items)
{
    QStringList result;
    for (const LiveMenuBarItem& item : items)
        result << item.id();
    return result;
}

inline qint64 schemaVersionIn(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object().value("schemaVersion").toInteger(-1);
}

// Passes leave every live item assigned, except when a listener forgets one that discovery reports again in
// the same pass: it has no assignment yet while the pass still runs, and the pass then lists it without one.
// True when every forgotten item came out live and unassigned, as the tests using it need.
inline bool reconcileForgetting(
    ShelfStore& store, const QList<LiveMenuBarItem>& discovered, const QStringList& forgotten)
{
    QObject::connect(
        &store, &ShelfStore::assignmentsChanged, &store,
        [&store, forgotten] {
            for (const QString& rawID : forgotten)
                store.removeOfflineAssignment(rawID);
        },
        Qt::SingleShotConnection);
    store.reconcile(discovered, {});
    const QStringList live = ids(store.liveItems());
    return std::all_of(forgotten.cbegin(), forgotten.cend(),
        [&](const QString& rawID) { return live.contains(rawID) && !store.assignments().contains(rawID); });
}

inline QStringList shelfIDs(const QList<Shelf>& shelves)
{
    QStringList result;
    for (const Shelf& shelf : shelves)
        result << shelf.id;
    return result;
}

// A store on a layout file in a fresh temporary folder, at a fixed clock.
class StoreFixture : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("Tuckbay/shelves.json")); }

    QString folder() const { return QFileInfo(path()).absolutePath(); }
    // Holds the layout's folder; a place for files that belong elsewhere.
    QString rootFolder() const { return m_folder.path(); }

    std::unique_ptr<ShelfStore> openStore(bool starterShelves = true,
        std::unique_ptr<FileOperations> operations = std::make_unique<FileOperations>())
    {
        return std::make_unique<ShelfStore>(
            path(), starterShelves, [this] { return now; }, std::move(operations));
    }

    void writeLayout(const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void copyLayout(const QString& fixture)
    {
        QFile source(QStringLiteral(TUCKBAY_TEST_DATA_DIR "/layout/") + fixture);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << qPrintable(fixture);
        writeLayout(source.readAll());
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removes the file so that a later check can tell whether anything wrote it.
    void forgetFile() { QFile::remove(path()); }
    bool fileWritten() const { return QFile::exists(path()); }
    QStringList folderEntries() const
    {
        return QDir(folder()).entryList(
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC);

private:
    QTemporaryDir m_folder;
};

} // namespace tuckbay::test
