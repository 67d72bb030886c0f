#pragma once

#include "core/models/MenuBarItem.h"

namespace tuckbay {

// An online item as discovery reports it, named after the last part of its bundle identifier.
inline LiveMenuBarItem onlineItem(qint32 pid, const QString& bundleID, const QString& key)
{
    LiveMenuBarItem item;
    item.stableID = { bundleID, key };
    item.bundleIdentifier = bundleID;
    item.appName = bundleID.section('.', -1);
    item.pid = pid;
    item.isOnline = true;
    item.isShownInMenuBar = true;
    return item;
}

} // namespace tuckbay
