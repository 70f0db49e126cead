#pragma once

#include "TarnwickApp/Presenters/KnockModel.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace tarnwick {

// What one frame of the knock card shows, copied from the model.
struct KnockCardContent
{
    QString title;
    QString subtitle;
    qint64 knocks = 0;
    std::optional<KnockIcon> icon;
    // The application's icon at 58 points, taken on the window's thread; the scene may be drawn on another,
    // where icons cannot be asked for pictures.
    QImage appPicture;

    static KnockCardContent of(const KnockModel& model);
};

// The values of one frame of the knock scene, from the knock count, the seconds since the latest
// knock (t) and since the panel came up (s).
struct KnockSceneValues
{
    bool firstHit = false;
    double intensity = 0;
    QColor accent;
    QColor field;
    double impactAge = 0; // g
    double pop = 1;
    double shake = 0;
    double glow = 0;
    double textAge = 0;

    static KnockSceneValues at(qint64 knocks, double t, double sinceShown);
};

// Where the flying icon is at t, in scene coordinates.
struct KnockIconFlight
{
    QPointF position;
    double rotation = 0; // degrees
    QSizeF scale { 1, 1 };
    double opacity = 0;

    static KnockIconFlight at(double t);
};

struct KnockPip
{
    bool latest = false;
    double scale = 1;
    double glowOpacity = 0;
};
// The pips for a knock count (at most 12) at `age` seconds after the latest impact.
QList<KnockPip> knockPips(qint64 knocks, double age);
QString knockKicker(qint64 knocks);

namespace KnockScene {
inline constexpr QSizeF sceneSize { 820, 430 };
inline constexpr QSizeF cardSize { 560, 260 };
inline constexpr double cardRadius = 28;
inline constexpr QPointF impactPoint { 130, 194.2 };

// Seconds after the latest knock from which every frame is the same (the last ripple has faded and the
// springs are still to within a level of colour); the frame ticker stops there.
inline constexpr double settlesAfter = 2.2;
// Whether the frame at `t` (and `sinceShown`) is the settled one.
bool isSettled(double t, double sinceShown);
// Seconds after the latest knock (and after showing) from which the rings, the sparks and the flying icon
// are gone and the card stands still: until the scene settles, only the card's fading springs and glow
// move, slowly and inside `calmReach` points around the card.
inline constexpr double calmAfter = 1.4;
inline constexpr double calmReach = 3;
bool isCalm(double t, double sinceShown);
// What a calm frame shows, each moving value to the finest step a frame can show of it (a level of opacity,
// a sixteenth of a pixel): two calm frames with the same levels are the same picture, and the second need
// not be drawn. While the ripples run, every frame differs.
QList<qint64> calmFrameLevels(qint64 knocks, double t, double sinceShown);

// One animated frame.
void paint(QPainter& painter, const KnockCardContent& content, double t, double sinceShown);
// Where the frame at `t` (and `sinceShown`) is the card's opaque fill, whatever lay under it: the part of a
// frame that needs no clearing first. Empty while the card moves or fades in.
QRectF opaqueCardArea(qint64 knocks, double t, double sinceShown);
// The card's shadow, fill and hexagon field with its ripples `t` seconds after a knock, as a frame draws them
// under the rest of the card, with the card at the origin.
void paintField(QPainter& painter, qint64 knocks, double t);
// Makes the picture of the card's texts for frames drawn at `devicePixelsPerPoint`, so that frames drawn on
// another thread find it: fonts are loaded and text is shaped once per thread that draws it.
void prepareTexts(const KnockCardContent& content, double devicePixelsPerPoint);
// Forgets the pictures the scene keeps of the card's still parts (a few megabytes), for when no panel shows.
void dropKeptPictures();
// The card standing still with its texts in, as with reduced motion.
void paintStill(QPainter& painter, const KnockCardContent& content);
} // namespace KnockScene

} // namespace tarnwick
