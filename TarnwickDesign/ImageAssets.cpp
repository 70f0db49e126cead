/*
 * Turns asset names into drawn pictures from SVG files in the program's resources. A name is
 * looked up in two fixed tables, the SVG text is read through one cache, and the drawn image is
 * kept in a second cache keyed by everything that affects its pixels. Each cache has its own mutex
 * and a callback that empties it. Where both mutexes are needed, the picture cache's is taken
 * first and the text cache's second; keep that order, or two threads could block each other.
 */
#include "TarnwickDesign/ImageAssets.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/DesignLog.h"
#include "TarnwickDesign/PictureCaches.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <cstring>

namespace tarnwick {
namespace {

enum class PhosphorWeight
{
    regular,
    bold,
    fill
};

struct Source
{
    QString path;
    bool tinted = false;
};

// Builds the resource path from the weight: the folder changes with it, and bold and fill also add
// a suffix to the file name. "heart" in fill becomes :/tarnwick/design/icons/fill/heart-fill.svg,
// while regular has no suffix.
Source phosphor(const char* icon, PhosphorWeight weight)
{
    const QString name = QString::fromLatin1(icon);
    switch (weight) {
    case PhosphorWeight::regular:
        return { QStringLiteral(":/tarnwick/design/icons/regular/") + name + QStringLiteral(".svg"), true };
    case PhosphorWeight::bold:
        return { QStringLiteral(":/tarnwick/design/icons/bold/") + name + QStringLiteral("-bold.svg"), true };
    case PhosphorWeight::fill:
        return { QStringLiteral(":/tarnwick/design/icons/fill/") + name + QStringLiteral("-fill.svg"), true };
    }
    // Reached only by a value outside the enumerators; the empty path then fails to open like any
    // missing file.
    return {};
}

// Takes the file name with its extension. Such a picture keeps the colours in its file, so the
// tint is ignored unless a silhouette is asked for.
Source own(const char* file)
{
    return { QStringLiteral(":/tarnwick/design/images/") + QString::fromLatin1(file), false };
}

struct Entry
{
    // Points at a string literal, so names handed out by ImageAssets::all() stay readable for the
    // whole run.
    const char* name;
    Source source;
};

// Asset name to picture: symbols and pictograms from the icon family, brand marks and the mascot our own.
const std::vector<Entry>& table()
{
    // Built on first use and not changed afterwards, so pointers to its entries stay valid. Names
    // are case-sensitive and must be unique across both tables, since find() returns the first
    // match.
    static const std::vector<Entry> entries {
        { "Logo_Text", own("Logo_Text.svg") },
        { "Logo_Lock_White", own("Logo_Lock_White.svg") },
        { "Logo_Lock_Blue", own("Logo_Lock_Blue.svg") },
        { "TarnwickLogo_BlueWhite", own("TarnwickLogo_BlueWhite.svg") },
        { "Loading", own("Loading.svg") },
        { "cinema", phosphor("film-slate", PhosphorWeight::regular) },
        { "app_clock", phosphor("clock", PhosphorWeight::regular) },
        { "app_findmy", phosphor("crosshair", PhosphorWeight::regular) },
        { "app_health", phosphor("heart", PhosphorWeight::fill) },
        { "app_home", phosphor("house", PhosphorWeight::regular) },
        { "app_maps", phosphor("map-trifold", PhosphorWeight::regular) },
        { "app_messages", phosphor("chat-circle", PhosphorWeight::regular) },
        { "app_phone", phosphor("phone", PhosphorWeight::regular) },
        { "app_wallet", phosphor("wallet", PhosphorWeight::regular) },
        { "Alcohol", phosphor("wine", PhosphorWeight::regular) },
        { "Cigarettes", phosphor("cigarette", PhosphorWeight::regular) },
        { "Controller", phosphor("game-controller", PhosphorWeight::regular) },
        { "Snacks", phosphor("cookie", PhosphorWeight::regular) },
        { "Snus", phosphor("package", PhosphorWeight::regular) },
        { "Vaping", phosphor("cloud", PhosphorWeight::regular) },
        { "NavHome", phosphor("house", PhosphorWeight::fill) },
        { "NavHabits", phosphor("target", PhosphorWeight::fill) },
        { "NavSocial", phosphor("users-three", PhosphorWeight::fill) },
        { "NavExplore", phosphor("compass", PhosphorWeight::fill) },
        { "Allowed", phosphor("check-circle", PhosphorWeight::regular) },
        { "AppLockAllowMode", phosphor("shield-check", PhosphorWeight::regular) },
        { "AppLockBlockMode", phosphor("prohibit", PhosphorWeight::regular) },
        { "Blocked", phosphor("x-circle", PhosphorWeight::bold) },
        { "Check", phosphor("check", PhosphorWeight::regular) },
        { "Clock", phosphor("clock", PhosphorWeight::regular) },
        { "Creativity", phosphor("palette", PhosphorWeight::regular) },
        { "Cross", phosphor("x", PhosphorWeight::regular) },
        { "Dice", phosphor("dice-five", PhosphorWeight::regular) },
        { "EventEnded", phosphor("calendar-x", PhosphorWeight::regular) },
        { "Events", phosphor("calendar-dots", PhosphorWeight::regular) },
        { "Exit", phosphor("sign-out", PhosphorWeight::regular) },
        { "Explore", phosphor("compass", PhosphorWeight::regular) },
        { "Goals", phosphor("flag", PhosphorWeight::regular) },
        { "Heart", phosphor("heart", PhosphorWeight::regular) },
        { "Infinite", phosphor("infinity", PhosphorWeight::regular) },
        { "Journal", phosphor("notebook", PhosphorWeight::regular) },
        { "Language", phosphor("translate", PhosphorWeight::regular) },
        { "LocationPin", phosphor("map-pin", PhosphorWeight::regular) },
        { "Lock_Open", phosphor("lock-open", PhosphorWeight::regular) },
        { "Lockers", phosphor("users-three", PhosphorWeight::regular) },
        { "Pobbi", own("Pobbi.svg") },
        { "Pobbi/RigBase", own("PobbiRigBase.svg") },
        { "Pobbi/RigEyes", own("PobbiRigEyes.svg") },
        { "Pobbi/RigMouth", own("PobbiRigMouth.svg") },
        { "Pobbi/Phone", own("PobbiPhone.svg") },
        { "Pobbi/Hello", own("PobbiHello.svg") },
        { "Pobbi/Lockers", own("PobbiLockers.svg") },
        { "Meditation", phosphor("flower-lotus", PhosphorWeight::regular) },
        { "NFCLogo", phosphor("contactless-payment", PhosphorWeight::bold) },
        { "Phone", phosphor("device-mobile", PhosphorWeight::regular) },
        { "Productivity", phosphor("chart-line-up", PhosphorWeight::regular) },
        { "Profile", phosphor("user", PhosphorWeight::regular) },
        { "QuestionMark", phosphor("question", PhosphorWeight::regular) },
        { "Reading", phosphor("book-open", PhosphorWeight::regular) },
        { "Schedule", phosphor("calendar-check", PhosphorWeight::regular) },
        { "Sessions", phosphor("timer", PhosphorWeight::regular) },
        { "Settings", phosphor("gear", PhosphorWeight::regular) },
        { "Sleep", phosphor("moon", PhosphorWeight::regular) },
        { "Social", phosphor("users", PhosphorWeight::regular) },
        { "Tap", phosphor("hand-tap", PhosphorWeight::regular) },
        { "ThemeLight", phosphor("sun", PhosphorWeight::regular) },
        { "Tips", phosphor("lightbulb", PhosphorWeight::regular) },
        { "Trash", phosphor("trash", PhosphorWeight::regular) },
        { "Warning", phosphor("warning", PhosphorWeight::regular) },
        { "appLock", phosphor("lock-simple", PhosphorWeight::regular) },
        { "calendar", phosphor("calendar-blank", PhosphorWeight::regular) },
        { "home", phosphor("house", PhosphorWeight::regular) },
        { "keyCardsStack", phosphor("cards", PhosphorWeight::regular) },
        { "keyScanLogo", phosphor("scan", PhosphorWeight::bold) },
        { "lockClosed", phosphor("lock", PhosphorWeight::regular) },
        { "tarnwick", own("tarnwick.svg") },
        { "nfc", phosphor("contactless-payment", PhosphorWeight::regular) },
        { "notifications", phosphor("bell", PhosphorWeight::regular) },
        { "offline", phosphor("wifi-slash", PhosphorWeight::regular) },
        { "pencil", phosphor("pencil-simple", PhosphorWeight::regular) },
        { "scan", phosphor("scan", PhosphorWeight::regular) },
        { "target", phosphor("target", PhosphorWeight::regular) },
        { "targetHit", phosphor("target", PhosphorWeight::fill) },
        { "themeswitch", phosphor("circle-half", PhosphorWeight::regular) },
        { "ThemeDark", phosphor("moon-stars", PhosphorWeight::regular) },
        { "Close", phosphor("x-circle", PhosphorWeight::regular) },
        { "InfoCircle", phosphor("info", PhosphorWeight::regular) },
        { "CalendarLine", phosphor("calendar", PhosphorWeight::regular) },
        { "Sprout", phosphor("plant", PhosphorWeight::regular) },
        { "Berries/fruit-raspberry", phosphor("cherries", PhosphorWeight::regular) },
        { "Gift", phosphor("gift", PhosphorWeight::regular) },
        { "KeyLine", phosphor("key", PhosphorWeight::regular) },
        { "CheckMark", phosphor("check-fat", PhosphorWeight::regular) },
        { "CrossMark", phosphor("x-square", PhosphorWeight::regular) },
    };
    return entries;
}

// Symbols the components draw that the asset catalogue does not list (system symbol names).
const std::vector<Entry>& symbols()
{
    // These can be drawn by name like the others but are left out of ImageAssets::all(), which
    // lists only table().
    static const std::vector<Entry> entries {
        { "eye", phosphor("eye", PhosphorWeight::regular) },
        { "eye.slash", phosphor("eye-slash", PhosphorWeight::regular) },
        { "person.crop.circle.fill", phosphor("user-circle", PhosphorWeight::fill) },
        { "gearshape.fill", phosphor("gear", PhosphorWeight::fill) },
        { "globe", phosphor("globe", PhosphorWeight::regular) },
        { "circle", phosphor("circle", PhosphorWeight::regular) },
        { "checkmark.circle.fill", phosphor("check-circle", PhosphorWeight::fill) },
        { "xmark.circle.fill", phosphor("x-circle", PhosphorWeight::fill) },
        { "chevron.right", phosphor("caret-right", PhosphorWeight::bold) },
        { "chevron.left", phosphor("caret-left", PhosphorWeight::bold) },
        { "chevron.down", phosphor("caret-down", PhosphorWeight::bold) },
        { "apple.logo", phosphor("apple-logo", PhosphorWeight::fill) },
        { "lock.fill", phosphor("lock", PhosphorWeight::fill) },
        { "hourglass", phosphor("hourglass", PhosphorWeight::bold) },
    };
    return entries;
}

// Scans table() and then symbols(), so a name in both would resolve to table()'s entry. The asset
// name must not be null, as strcmp reads it. Returns null for an unknown name, which each caller
// checks before using the entry.
const Entry* find(const ImageResource& image)
{
    for (const auto* list : { &table(), &symbols() }) {
        for (const Entry& entry : *list) {
            if (std::strcmp(entry.name, image.assetName) == 0)
                return &entry;
        }
    }
    return nullptr;
}

// A function-local static, created on first use. svgText() calls this before svgTextCache(), so
// the mutex is constructed first and, at exit, destroyed after the cache it guards.
QMutex& svgTextMutex()
{
    static QMutex mutex;
    return mutex;
}

// The sources as read from the resources, for the pictures drawn again at another size or colour.
QHash<QString, QByteArray>& svgTextCache()
{
    static QHash<QString, QByteArray> cache;
    // The callback takes the mutex itself, and QMutex is not recursive, so it must not run on a
    // thread that already holds the lock.
    static const PictureCacheDrop drop([] {
        QMutexLocker lock(&svgTextMutex());
        cache.clear();
    });
    return cache;
}

// Returns the file's text, reading it at most once until the cache is emptied. The lock is held
// during the read, so two threads asking for the same path do not both load it. The result shares
// its data with the cached copy and outlives a clear.
QByteArray svgText(const QString& path)
{
    QMutexLocker lock(&svgTextMutex());
    QHash<QString, QByteArray>& cache = svgTextCache();
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return it.value();
    QFile file(path);
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    else
        qCWarning(lcDesign) << "image missing from the resources:" << path;
    // A failed read is stored too, as empty text: the warning is then not repeated for every
    // repaint, and drawPicture() takes the empty text as a failure.
    cache.insert(path, text);
    return text;
}

// Draws from scratch, without touching the picture cache. `size` is in logical pixels and must not
// be empty; both callers check that. Returns a null image when the SVG text is missing or does not
// parse.
QImage drawPicture(const Entry* entry, const QSize& size, const QColor& tint, qreal devicePixelRatio)
{
    QByteArray svg = svgText(entry->source.path);
    if (svg.isEmpty())
        return {};
    if (entry->source.tinted) {
        // The icon family paints with currentColor; the theme's colour takes its place, opacity apart.
        svg.replace("currentColor", hexString(tint).toLatin1());
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // A 24 by 24 picture at ratio 2 gets 48 by 48 real pixels. Setting the ratio before the
    // painter opens lets all drawing below stay in the 24 by 24 logical units.
    QImage result(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds uninitialised memory, so whatever the SVG leaves unpainted would show as
    // noise.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    if (entry->source.tinted)
        painter.setOpacity(tint.alphaF());
    // Fit the picture to the frame, keeping its aspect ratio.
    QSizeF picture = renderer.viewBoxF().size();
    // Without a usable view box there is no aspect ratio to keep, so the picture fills the frame.
    if (picture.isEmpty())
        picture = QSizeF(size);
    // A view box of 100 by 50 in a 24 by 24 frame scales to 24 by 12 and is centred at (0, 6).
    const QSizeF fitted = picture.scaled(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    renderer.render(&painter, target);
    return result;
}

// What a drawn picture depends on. The tint counts only for pictures that take one.
struct RenderKey
{
    QByteArray name;
    QSize size;
    QRgb tint = 0;
    qreal ratio = 1;
    // Part of the key because the same name, size and colour give different pixels when the shape
    // is filled with ink.
    bool silhouette = false;
    bool operator==(const RenderKey&) const = default;
};

// Found by QCache's internal hash through argument-dependent lookup. It may use only fields that
// operator== compares, or equal keys could hash apart and cached pictures would be missed.
size_t qHash(const RenderKey& key, size_t seed = 0)
{
    return qHashMulti(
        seed, key.name, key.size.width(), key.size.height(), key.tint, key.ratio, key.silhouette);
}

// Drawn pictures, a few megabytes of them: every icon on screen at its size, colour and pixel ratio.
constexpr qsizetype kRenderCacheBytes = 16 * 1024 * 1024;

QMutex& renderCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QCache<RenderKey, QImage>& renderCache()
{
    // The limit counts bytes because cachedPicture() passes each image's byte size as its cost. A
    // 48 by 48 image costs 48 * 48 * 4 = 9216, so about 1820 of them fit before the least recently
    // used are dropped.
    static QCache<RenderKey, QImage> cache(kRenderCacheBytes);
    static const PictureCacheDrop drop([] {
        QMutexLocker lock(&renderCacheMutex());
        cache.clear();
    });
    return cache;
}

// The shared path behind render() and renderSilhouette(): look up, return the kept image or draw
// and keep a new one. An unknown name or empty size gives a null image before the cache is
// involved.
QImage cachedPicture(const ImageResource& image, const QSize& size, const QColor& tint,
    qreal devicePixelRatio, bool silhouette)
{
    const Entry* entry = find(image);
    if (!entry || size.isEmpty())
        return {};
    // Fetched before the cache so that it is constructed first and destroyed last; the cache's own
    // callback locks it.
    QMutex& mutex = renderCacheMutex();
    QCache<RenderKey, QImage>& cache = renderCache();
    const bool coloured = entry->source.tinted || silhouette;
    // A picture that ignores the tint gets 0 here, so requests for the same logo in red and in
    // blue share one entry instead of storing identical pixels twice.
    RenderKey key { QByteArray(entry->name), size, coloured ? tint.rgba() : 0, devicePixelRatio, silhouette };
    // Held through the drawing below, so a picture wanted by two threads at once is drawn once;
    // other requests wait meanwhile.
    QMutexLocker lock(&mutex);
    // The cache owns the object and may delete it on a later insert, so a QImage sharing its
    // pixels is returned, not the pointer.
    if (const QImage* kept = cache.object(key))
        return *kept;
    QImage result = drawPicture(entry, size, tint, devicePixelRatio);
    if (silhouette && !result.isNull()) {
        QPainter ink(&result);
        // SourceIn keeps the drawn shape and replaces its colours: with opaque ink, a pixel of a
        // logo at half alpha stays at half alpha but takes the ink's colour. The rectangle is in
        // logical units and so covers the whole image at any pixel ratio.
        ink.setCompositionMode(QPainter::CompositionMode_SourceIn);
        ink.fillRect(QRectF(QPointF(), QSizeF(size)), tint);
    }
    // The cache takes ownership and deletes the new object at once if it costs more than the whole
    // limit, so `result` is returned rather than read back. A null image has 0 bytes and is
    // counted as 1; failures are thus kept as well and not retried on each paint.
    cache.insert(std::move(key), new QImage(result), qMax<qsizetype>(1, result.sizeInBytes()));
    return result;
}

} // namespace

// Compares the text, not the pointers, so equal names from different places match.
bool ImageResource::operator==(const ImageResource& other) const
{
    return std::strcmp(assetName, other.assetName) == 0;
}

namespace ImageAssets {

const std::vector<ImageResource>& all()
{
    static const std::vector<ImageResource> images = [] {
        std::vector<ImageResource> list;
        for (const Entry& entry : table())
            list.push_back({ entry.name });
        return list;
    }();
    return images;
}

// An unknown name answers false, the same as a picture with its own colours.
bool takesTint(const ImageResource& image)
{
    const Entry* entry = find(image);
    return entry && entry->source.tinted;
}

QImage render(const ImageResource& image, const QSize& size, const QColor& tint, qreal devicePixelRatio)
{
    return cachedPicture(image, size, tint, devicePixelRatio, false);
}

// Works for pictures with their own colours too: all of them end up in the one ink. Kept apart
// from render()'s images by the key's silhouette flag.
QImage renderSilhouette(
    const ImageResource& image, const QSize& size, const QColor& ink, qreal devicePixelRatio)
{
    return cachedPicture(image, size, ink, devicePixelRatio, true);
}

// The SVG's view box size, in its own units. The text comes from the cache but is parsed again on
// each call, so avoid calling this in a paint loop. An unknown name or unreadable SVG gives an
// invalid size.
QSizeF naturalSize(const ImageResource& image)
{
    const Entry* entry = find(image);
    if (!entry)
        return {};
    const QSvgRenderer renderer(svgText(entry->source.path));
    return renderer.isValid() ? renderer.viewBoxF().size() : QSizeF();
}

// Neither looks in the picture cache nor adds to it, so a run of one-off sizes or colours cannot
// push out the pictures in regular use. The SVG text is still cached.
QImage renderOnce(const ImageResource& image, const QSize& size, const QColor& tint, qreal devicePixelRatio)
{
    const Entry* entry = find(image);
    if (!entry || size.isEmpty())
        return {};
    return drawPicture(entry, size, tint, devicePixelRatio);
}

} // namespace ImageAssets
} // namespace tarnwick
