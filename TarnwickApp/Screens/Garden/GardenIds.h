#pragma once

#include <QString>

// Object names of the garden canvas and its controls.
namespace tarnwick::gardenids {

inline const QString canvas = QStringLiteral("garden.canvas");
// A berry's button is named this prefix followed by the berry's id (without braces).
inline const QString berryPrefix = QStringLiteral("garden.berry.");
// A visitor's button is named this prefix followed by the visitor's raw value.
inline const QString visitorPrefix = QStringLiteral("garden.visitor.");
inline const QString water = QStringLiteral("garden.water");
inline const QString card = QStringLiteral("garden.card");
inline const QString cardButton = QStringLiteral("garden.card.button");
inline const QString cardBackdrop = QStringLiteral("garden.card.backdrop");

} // namespace tarnwick::gardenids
