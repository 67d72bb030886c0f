/*
 * Turns the interface's symbol names into icons of one theme and paints them in a single colour. A
 * name goes through the table to a theme icon, which is rendered to a pixmap and then recoloured.
 * The theme and its search paths are application-wide state, so useIconTheme() has to run before
 * the first lookup.
 */
#include "ui/common/Symbols.h"

#include <QPainter>
#include <QStandardPaths>

namespace tuckbay::ui {

namespace {
    const QString iconTheme = QStringLiteral("breeze");
}

// Platforms without a desktop of their own (offscreen, a bare X server) search only Qt's resources, so the
// system's icon folders are added.
void Symbols::useIconTheme()
{
    // The folders already searched keep their place at the front, and a system folder is appended
    // only if it is not listed yet.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(iconTheme);
}

// Built on the first call and kept until the program ends, so references into it stay valid. Keys
// must match the callers' names exactly; a symbol without an entry here gets no picture.
const QHash<QString, QString>& Symbols::themeNames()
{
    static const QHash<QString, QString> names {
        { QStringLiteral("app.dashed"), QStringLiteral("unknown") },
        { QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh") },
        { QStringLiteral("arrow.down"), QStringLiteral("arrow-down") },
        { QStringLiteral("arrow.up"), QStringLiteral("arrow-up") },
        { QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"), QStringLiteral("transform-move") },
        { QStringLiteral("arrow.up.right.square.fill"), QStringLiteral("window-new") },
        // The theme's "checkmark" at small sizes is an emblem: a tick on a filled square.
        { QStringLiteral("checkmark"), QStringLiteral("dialog-ok") },
        { QStringLiteral("chevron.down"), QStringLiteral("go-down") },
        { QStringLiteral("chevron.right"), QStringLiteral("go-next") },
        { QStringLiteral("circle"), QStringLiteral("draw-circle") },
        { QStringLiteral("folder.badge.gearshape"), QStringLiteral("folder-build") },
        { QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("emblem-warning") },
        { QStringLiteral("gearshape"), QStringLiteral("configure") },
        { QStringLiteral("hand.raised.circle.fill"), QStringLiteral("security-high") },
        { QStringLiteral("largecircle.fill.circle"), QStringLiteral("media-record") },
        { QStringLiteral("lightbulb.fill"), QStringLiteral("help-hint") },
        { QStringLiteral("magnifyingglass"), QStringLiteral("edit-find") },
        { QStringLiteral("menubar.rectangle"), QStringLiteral("application-menu") },
        { QStringLiteral("pencil"), QStringLiteral("document-edit") },
        { QStringLiteral("pencil.circle.fill"), QStringLiteral("edit-rename") },
        { QStringLiteral("plus"), QStringLiteral("list-add") },
        { QStringLiteral("square.stack.3d.up.fill"), QStringLiteral("view-list-icons") },
        { QStringLiteral("textformat.abc"), QStringLiteral("insert-text") },
        { QStringLiteral("xmark"), QStringLiteral("window-close") },
        { QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear") },
    };
    return names;
}

// For example, "gearshape" becomes the theme's "configure". The icon is also null when the name is
// in the table but the theme has no such icon.
QIcon Symbols::icon(const QString& symbolName)
{
    const auto name = themeNames().constFind(symbolName);
    return name == themeNames().cend() ? QIcon() : QIcon::fromTheme(*name);
}

} // namespace tuckbay::ui

namespace tuckbay::ui {

// Returns a null pixmap when there is no icon, so a missing symbol shows as nothing.
QPixmap Symbols::pixmap(const QString& symbolName, double points, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pixmap = icon(symbolName).pixmap(QSizeF(points, points).toSize(), devicePixelRatio);
    // QPainter cannot paint on a null pixmap.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    // SourceIn keeps the icon's opacity and replaces its colours: smooth edges survive, but an
    // icon of several colours becomes a plain silhouette. A half transparent `color` also halves
    // the opacity of the result.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter counts in points here, so the rectangle is the size before scaling: 16 by 16 for
    // a pixmap of 32 pixels at ratio 2.
    painter.fillRect(QRectF(QPointF(), pixmap.deviceIndependentSize()), color);
    return pixmap;
}

} // namespace tuckbay::ui
