#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace tarnwick {

// A shared image of the design module, named by its asset name. It holds no pixels; render it at the
// size it is shown.
struct ImageResource
{
    const char* assetName;

    QString name() const { return QString::fromLatin1(assetName); }
    bool operator==(const ImageResource& other) const;
};

// Every image symbol, by namespace, named after its asset.
namespace ImageResources {
namespace Brand {
inline constexpr ImageResource logoText { "Logo_Text" };
inline constexpr ImageResource logoLockWhite { "Logo_Lock_White" };
inline constexpr ImageResource logoLockBlue { "Logo_Lock_Blue" };
inline constexpr ImageResource tarnwickLogoBlueWhite { "TarnwickLogo_BlueWhite" };
inline constexpr ImageResource loading { "Loading" };
} // namespace Brand
namespace Icons::AppGroups {
inline constexpr ImageResource cinema { "cinema" };
} // namespace Icons::AppGroups
namespace Icons::Apps {
inline constexpr ImageResource appClock { "app_clock" };
inline constexpr ImageResource appFindmy { "app_findmy" };
inline constexpr ImageResource appHealth { "app_health" };
inline constexpr ImageResource appHome { "app_home" };
inline constexpr ImageResource appMaps { "app_maps" };
inline constexpr ImageResource appMessages { "app_messages" };
inline constexpr ImageResource appPhone { "app_phone" };
inline constexpr ImageResource appWallet { "app_wallet" };
} // namespace Icons::Apps
namespace Icons::Items {
inline constexpr ImageResource alcohol { "Alcohol" };
inline constexpr ImageResource cigarettes { "Cigarettes" };
inline constexpr ImageResource controller { "Controller" };
inline constexpr ImageResource snacks { "Snacks" };
inline constexpr ImageResource snus { "Snus" };
inline constexpr ImageResource vaping { "Vaping" };
} // namespace Icons::Items
namespace Icons::Nav {
inline constexpr ImageResource navHome { "NavHome" };
inline constexpr ImageResource navHabits { "NavHabits" };
inline constexpr ImageResource navSocial { "NavSocial" };
inline constexpr ImageResource navExplore { "NavExplore" };
} // namespace Icons::Nav
namespace Icons {
inline constexpr ImageResource allowed { "Allowed" };
inline constexpr ImageResource appLockAllowMode { "AppLockAllowMode" };
inline constexpr ImageResource appLockBlockMode { "AppLockBlockMode" };
inline constexpr ImageResource blocked { "Blocked" };
inline constexpr ImageResource check { "Check" };
inline constexpr ImageResource clock { "Clock" };
inline constexpr ImageResource creativity { "Creativity" };
inline constexpr ImageResource cross { "Cross" };
inline constexpr ImageResource dice { "Dice" };
inline constexpr ImageResource eventEnded { "EventEnded" };
inline constexpr ImageResource events { "Events" };
inline constexpr ImageResource exit { "Exit" };
inline constexpr ImageResource explore { "Explore" };
inline constexpr ImageResource goals { "Goals" };
inline constexpr ImageResource heart { "Heart" };
inline constexpr ImageResource infinite { "Infinite" };
inline constexpr ImageResource journal { "Journal" };
inline constexpr ImageResource language { "Language" };
inline constexpr ImageResource locationPin { "LocationPin" };
inline constexpr ImageResource lockOpen { "Lock_Open" };
inline constexpr ImageResource lockers { "Lockers" };
inline constexpr ImageResource pobbi { "Pobbi" };
inline constexpr ImageResource pobbiRigBase { "Pobbi/RigBase" };
inline constexpr ImageResource pobbiRigEyes { "Pobbi/RigEyes" };
inline constexpr ImageResource pobbiRigMouth { "Pobbi/RigMouth" };
inline constexpr ImageResource pobbiPhone { "Pobbi/Phone" };
inline constexpr ImageResource pobbiHello { "Pobbi/Hello" };
inline constexpr ImageResource meditation { "Meditation" };
inline constexpr ImageResource nfcLogo { "NFCLogo" };
inline constexpr ImageResource phone { "Phone" };
inline constexpr ImageResource productivity { "Productivity" };
inline constexpr ImageResource profile { "Profile" };
inline constexpr ImageResource questionMark { "QuestionMark" };
inline constexpr ImageResource reading { "Reading" };
inline constexpr ImageResource schedule { "Schedule" };
inline constexpr ImageResource sessions { "Sessions" };
inline constexpr ImageResource settings { "Settings" };
inline constexpr ImageResource sleep { "Sleep" };
inline constexpr ImageResource social { "Social" };
inline constexpr ImageResource tap { "Tap" };
inline constexpr ImageResource themeLight { "ThemeLight" };
inline constexpr ImageResource tips { "Tips" };
inline constexpr ImageResource trash { "Trash" };
inline constexpr ImageResource warning { "Warning" };
inline constexpr ImageResource appLock { "appLock" };
inline constexpr ImageResource calendar { "calendar" };
inline constexpr ImageResource home { "home" };
inline constexpr ImageResource keyCardsStack { "keyCardsStack" };
inline constexpr ImageResource keyScanLogo { "keyScanLogo" };
inline constexpr ImageResource lockClosed { "lockClosed" };
inline constexpr ImageResource tarnwick { "tarnwick" };
inline constexpr ImageResource nfc { "nfc" };
inline constexpr ImageResource notifications { "notifications" };
inline constexpr ImageResource offline { "offline" };
inline constexpr ImageResource pencil { "pencil" };
inline constexpr ImageResource scan { "scan" };
inline constexpr ImageResource target { "target" };
inline constexpr ImageResource targetHit { "targetHit" };
inline constexpr ImageResource themeswitch { "themeswitch" };
inline constexpr ImageResource themeDark { "ThemeDark" };
inline constexpr ImageResource close { "Close" };
inline constexpr ImageResource infoCircle { "InfoCircle" };
inline constexpr ImageResource calendarLine { "CalendarLine" };
inline constexpr ImageResource sprout { "Sprout" };
inline constexpr ImageResource berriesFruit { "Berries/fruit-raspberry" };
inline constexpr ImageResource gift { "Gift" };
inline constexpr ImageResource keyLine { "KeyLine" };
inline constexpr ImageResource checkMark { "CheckMark" };
inline constexpr ImageResource crossMark { "CrossMark" };
} // namespace Icons
// System symbols the components draw (not part of the asset catalogue).
namespace Symbols {
inline constexpr ImageResource eye { "eye" };
inline constexpr ImageResource eyeSlash { "eye.slash" };
inline constexpr ImageResource personCropCircleFill { "person.crop.circle.fill" };
inline constexpr ImageResource gearshapeFill { "gearshape.fill" };
inline constexpr ImageResource globe { "globe" };
inline constexpr ImageResource circle { "circle" };
inline constexpr ImageResource checkmarkCircleFill { "checkmark.circle.fill" };
inline constexpr ImageResource xmarkCircleFill { "xmark.circle.fill" };
inline constexpr ImageResource chevronRight { "chevron.right" };
inline constexpr ImageResource chevronLeft { "chevron.left" };
inline constexpr ImageResource chevronDown { "chevron.down" };
inline constexpr ImageResource appleLogo { "apple.logo" };
inline constexpr ImageResource lockFill { "lock.fill" };
inline constexpr ImageResource hourglass { "hourglass" };
} // namespace Symbols
} // namespace ImageResources

namespace ImageAssets {

// Every asset name, in declaration order.
const std::vector<ImageResource>& all();
// Whether the asset is an icon drawn in the theme's colour (brand marks and the mascot keep their own).
bool takesTint(const ImageResource& image);
// The image at `size` logical pixels and `devicePixelRatio`; icons are drawn in `tint`. A null image for
// an asset name the table lacks. Drawn once per name, size, tint and pixel ratio and then kept, so a paint
// event may ask for it every time.
QImage render(
    const ImageResource& image, const QSize& size, const QColor& tint, qreal devicePixelRatio = 1.0);
// The image's shape filled with `ink`, whatever its own colours (a brand mark on a coloured ground).
// Kept like render().
QImage renderSilhouette(
    const ImageResource& image, const QSize& size, const QColor& ink, qreal devicePixelRatio = 1.0);
// The picture's own size (its view box), drawn at nothing; empty for an asset name the table lacks.
QSizeF naturalSize(const ImageResource& image);
// Drawn as render() draws it but not kept: for a picture looked at once, such as one measured for its
// proportions, which the cache would otherwise hold for as long as the program runs.
QImage renderOnce(
    const ImageResource& image, const QSize& size, const QColor& tint, qreal devicePixelRatio = 1.0);

} // namespace ImageAssets
} // namespace tarnwick
