#pragma once

#include <QString>

namespace tarnwick {

// An item that a filter bar lists as a button. Two items with equal keys are the same choice.
class Filterable
{
public:
    virtual ~Filterable() = default;

    virtual QString filterKey() const = 0;
    // The button's label, resolved in the current language.
    virtual QString title() const = 0;
};

} // namespace tarnwick
