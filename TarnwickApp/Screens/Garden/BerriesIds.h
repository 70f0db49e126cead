#pragma once

#include <QString>

// Object names of the Berries page and its sections.
namespace tarnwick::berriesids {

inline const QString page = QStringLiteral("berries.page");
inline const QString stageChip = QStringLiteral("berries.stage");
inline const QString headline = QStringLiteral("berries.headline");
inline const QString hint = QStringLiteral("berries.hint");
inline const QString pickAll = QStringLiteral("berries.pickAll");
inline const QString pickedTotal = QStringLiteral("berries.total.picked");
inline const QString weightTotal = QStringLiteral("berries.total.weight");
inline const QString nextVisitor = QStringLiteral("berries.nextVisitor");
inline const QString banner = QStringLiteral("berries.banner");
inline const QString sectionMenu = QStringLiteral("berries.section.menu");
inline const QString sectionSelector = QStringLiteral("berries.section.selector");
inline const QString sectionArea = QStringLiteral("berries.section.area");
inline const QString finePrint = QStringLiteral("berries.finePrint");
inline const QString growth = QStringLiteral("berries.growth");
// A stage tile is named this prefix followed by its index.
inline const QString growthTilePrefix = QStringLiteral("berries.growth.tile.");
inline const QString hereChip = QStringLiteral("berries.growth.here");
inline const QString growthBar = QStringLiteral("berries.growth.bar");
inline const QString visitors = QStringLiteral("berries.visitors");
inline const QString visitorsBar = QStringLiteral("berries.visitors.bar");
inline const QString visitorChip = QStringLiteral("berries.visitors.chip");
// A visitor's card: this prefix and the visitor's raw value.
inline const QString visitorCardPrefix = QStringLiteral("berries.visitors.card.");
inline const QString book = QStringLiteral("berries.book");
// A kind's card: this prefix and the kind's raw value.
inline const QString bookCardPrefix = QStringLiteral("berries.book.card.");
inline const QString shelf = QStringLiteral("berries.shelf");
inline const QString shelfIntro = QStringLiteral("berries.shelf.intro");
inline const QString shelfJars = QStringLiteral("berries.shelf.jars");
inline const QString shelfLately = QStringLiteral("berries.shelf.lately");
// A jar on the shelf: this prefix and its month key.
inline const QString jarPrefix = QStringLiteral("berries.shelf.jar.");

} // namespace tarnwick::berriesids
