#pragma once

#include "TarnwickApp/Garden/Berry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// One run of picks that follow each other: what was touched, which rare berries wait for their card,
// what is still flying and what has landed.
struct BerryPickRun
{
    enum class Outcome
    {
        ignored, // touched before in this run
        flies, // an everyday berry: it flies now
        waits, // a rare berry: it waits for its card
    };

    QSet<QUuid> touched;
    QList<QUuid> waiting;
    int inFlight = 0;
    int picks = 0;
    qint64 grams = 0;

    bool operator==(const BerryPickRun&) const = default;

    Outcome touch(const Berry& berry);
    // Drops every occurrence of the id from `waiting`.
    void unwait(const QUuid& id);
    void land(const Berry& berry);
    std::optional<QString> summary() const { return summaryText(picks, grams); }
    // "12 berries · 40 g"; nothing below 2 picks.
    static std::optional<QString> summaryText(int picks, qint64 grams);
};

} // namespace tarnwick
