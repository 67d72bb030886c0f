#pragma once

#include <QImage>
#include <QString>

namespace tuckbay::xdg {

// What one status item says about itself (its org.kde.StatusNotifierItem properties), as far as it said it
// well: a property missing or of the wrong type is left empty, texts are cut to their bounds.
struct StatusItemState {
    QString id;
    QString title;
    QString category;
    QString status;
    QString toolTipTitle;
    QString toolTipText;
    QString iconName;
    QString iconThemePath;
    // The item's own picture nearest the requested size; null when it gave none or none was usable.
    QImage iconPixmap;
    QString attentionIconName;
    // The object path of its com.canonical.dbusmenu menu; empty when it has none.
    QString menu;
    bool itemIsMenu = false;
    // The process of the item's connection; 0 while unknown.
    quint32 processId = 0;
    // What to draw: the pixmap, else the named icon (from IconThemePath, else the icon theme), else null.
    QImage icon;

    bool operator==(const StatusItemState&) const = default;
};

} // namespace tuckbay::xdg
