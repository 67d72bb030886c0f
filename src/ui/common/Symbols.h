#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tuckbay::ui {

// The pictures the interface names by the platform's symbol names ("gearshape", "pencil.circle.fill"),
// drawn from the icon theme the setup installs.
class Symbols final {
public:
    // Makes the theme the application's own, whatever the desktop around it uses. Once, at start.
    static void useIconTheme();

    // Every symbol name the interface uses, with the theme's icon standing for it.
    static const QHash<QString, QString>& themeNames();

    // A null icon for a name the table does not know.
    static QIcon icon(const QString& symbolName);

    // The symbol in one colour, as the platform draws symbols in a label's colour: `points` square, at the
    // given device pixel ratio.
    static QPixmap pixmap(
        const QString& symbolName, double points, const QColor& color, qreal devicePixelRatio);
};

} // namespace tuckbay::ui
