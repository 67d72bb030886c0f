/*
 * Turns what a status item sent into a picture to draw, either from raw pixmaps or from an icon
 * name. Pixmaps are read from the D-Bus argument one at a time, checked, ranked by how near they
 * are to the wanted size, and only the winner is decoded. A name is tried as files in the item's
 * own folder and then in the current icon theme. What is refused leaves a line in the caller's
 * ProblemNotes; an icon that is simply not found gives a null image and no line.
 */
#include "linux/StatusItemIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QtEndian>
#include <array>
#include <optional>

namespace tuckbay::xdg::StatusItemIcon {

namespace {
    struct Pixmap {
        int width;
        int height;
        QByteArray argb;
    };

    std::optional<Pixmap> usable(Pixmap pixmap, const QString& property, ProblemNotes& problems)
    {
        if (pixmap.width <= 0 || pixmap.height <= 0 || pixmap.width > largestPixmap
            || pixmap.height > largestPixmap) {
            problems.note(QStringLiteral("%1: a %2 x %3 picture is refused (at most %4 x %4)")
                              .arg(property)
                              .arg(pixmap.width)
                              .arg(pixmap.height)
                              .arg(largestPixmap));
            return std::nullopt;
        }
        // The bounds were checked above, so this is at most 256 x 256 x 4 = 262144. decoded()
        // reads that many bytes without a check of its own and depends on the match.
        const qsizetype expected = qsizetype(pixmap.width) * pixmap.height * 4;
        if (pixmap.argb.size() != expected) {
            problems.note(QStringLiteral("%1: a %2 x %3 picture came with %4 bytes, not %5")
                              .arg(property)
                              .arg(pixmap.width)
                              .arg(pixmap.height)
                              .arg(pixmap.argb.size())
                              .arg(expected));
            return std::nullopt;
        }
        return pixmap;
    }

    QImage decoded(const Pixmap& pixmap)
    {
        // Format_ARGB32 keeps a pixel as one native 32-bit number, so the bytes FF 10 20 30 must
        // become 0xFF102030 whatever the host's byte order.
        QImage image(pixmap.width, pixmap.height, QImage::Format_ARGB32);
        const auto* pixels = reinterpret_cast<const uchar*>(pixmap.argb.constData());
        for (int y = 0; y < pixmap.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < pixmap.width; ++x)
                line[x] = qFromBigEndian<quint32>(pixels + (qsizetype(y) * pixmap.width + x) * 4);
        }
        return image;
    }

    // How far a picture is from the size wanted; one too large ranks before one as much too small.
    int distance(int width, int height, int size)
    {
        // Doubling leaves room for the tie-break: for size 22, side 24 gives 4 and side 20 gives
        // 5, so the larger one wins.
        const int side = std::max(width, height);
        return side >= size ? 2 * (side - size) : 2 * (size - side) + 1;
    }

    // Peers name an icon, never a place: no folders, no way up.
    bool isPlainName(const QString& name)
    {
        return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\')
            && !name.contains(QChar(0));
    }

    // An icon file on disk larger than this each way is not an icon.
    constexpr int largestIconFile = 1024;

    QImage loaded(const QString& path, int size)
    {
        QImageReader reader(path);
        if (reader.supportsOption(QImageIOHandler::ScaledSize) && reader.format() == "svg")
            reader.setScaledSize(QSize(size, size));
        // Asked before read() so that an oversized file is dropped without decoding its pixels. A
        // format that cannot tell gives -1 x -1, which passes.
        const QSize stated = reader.size();
        if (stated.width() > largestIconFile || stated.height() > largestIconFile)
            return {};
        QImage image = reader.read();
        // Only shrinks, keeping the shape: 48 x 24 at size 22 becomes 22 x 11, and a 16 x 16
        // picture stays as it is.
        if (image.width() > size || image.height() > size)
            image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }

    // Where an item's own folder may hold the icon: straight inside, or laid out as the hicolor theme.
    QStringList candidates(const QString& name, const QString& themePath, int size)
    {
        QStringList paths;
        const QDir folder(themePath);
        for (const char* suffix : { ".png", ".svg", ".xpm" })
            paths.append(folder.filePath(name + QLatin1String(suffix)));
        std::array sides { 16, 22, 24, 32, 48, 64, 128, 256 };
        // For size 22 the order becomes 22, 24, 16, 32, 48 and so on up.
        std::sort(sides.begin(), sides.end(),
            [size](int a, int b) { return distance(a, a, size) < distance(b, b, size); });
        for (const char* context : { "status", "apps" }) {
            for (int side : sides)
                paths.append(folder.filePath(
                    QStringLiteral("hicolor/%1x%1/%2/%3.png").arg(side).arg(QLatin1String(context), name)));
            paths.append(folder.filePath(
                QStringLiteral("hicolor/scalable/%1/%2.svg").arg(QLatin1String(context), name)));
        }
        return paths;
    }
}

QImage nearestPixmap(const QDBusArgument& pixmaps, int size, const QString& property, ProblemNotes& problems)
{
    std::optional<Pixmap> best;
    pixmaps.beginArray();
    while (!pixmaps.atEnd()) {
        Pixmap pixmap;
        pixmaps.beginStructure();
        pixmaps >> pixmap.width >> pixmap.height >> pixmap.argb;
        pixmaps.endStructure();
        const auto candidate = usable(std::move(pixmap), property, problems);
        // A tie keeps the earlier picture, since the comparison is strict.
        if (candidate
            && (!best
                || distance(candidate->width, candidate->height, size)
                    < distance(best->width, best->height, size)))
            best = candidate;
    }
    pixmaps.endArray();
    return best ? decoded(*best) : QImage();
}

QImage namedIcon(const QString& name, const QString& themePath, int size, ProblemNotes& problems)
{
    if (name.isEmpty())
        return {};
    // The name becomes part of file paths in candidates(), so this check has to come before them.
    if (!isPlainName(name)) {
        problems.note(QStringLiteral("IconName \"%1\" is not a plain icon name").arg(name));
        return {};
    }
    if (!themePath.isEmpty()) {
        for (const QString& path : candidates(name, themePath, size)) {
            // A missing candidate is the normal case and is passed over silently; only a file that
            // exists but does not load is noted, and the search goes on.
            if (!QFileInfo::exists(path))
                continue;
            const QImage image = loaded(path, size);
            if (!image.isNull())
                return image;
            problems.note(QStringLiteral("%1 is not a usable picture").arg(path));
        }
    }
    const QIcon themed = QIcon::fromTheme(name);
    return themed.isNull() ? QImage() : themed.pixmap(QSize(size, size)).toImage();
}

} // namespace tuckbay::xdg::StatusItemIcon
