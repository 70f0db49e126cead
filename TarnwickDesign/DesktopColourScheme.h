#pragma once

#include "TarnwickDesign/ColourScheme.h"

#include <QObject>
#include <optional>

namespace tarnwick {

// The desktop's preferred colour scheme, followed live. Nothing when the desktop states no preference
// or cannot be asked; the theme provider then looks at the palette.
class DesktopColourScheme : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DesktopColourScheme() override = default;

    virtual std::optional<ColourScheme> colourScheme() const = 0;

Q_SIGNALS:
    void colourSchemeChanged(std::optional<tarnwick::ColourScheme> scheme);
};

} // namespace tarnwick
