#pragma once

#include "TarnwickDesign/ColourScheme.h"
#include "TarnwickDesign/Theme.h"

#include <QObject>
#include <QPalette>
#include <optional>

namespace tarnwick {

class DesktopColourScheme;

// Decides which theme the windows get: a forced scheme wins; otherwise the desktop's scheme; where the
// desktop states none, the lightness of the desktop's palette. A change installs the matching theme in
// every open window (ThemeEnvironment).
class ThemeProvider final : public QObject
{
    Q_OBJECT
public:
    ThemeProvider(DesktopColourScheme& desktop, const Theme& lightTheme = Theme::light(),
        const Theme& darkTheme = Theme::dark(), QObject* parent = nullptr);
    ~ThemeProvider() override;

    std::optional<ColourScheme> forcedColourScheme() const { return m_forced; }
    void setForcedColourScheme(std::optional<ColourScheme> scheme);

    ColourScheme colourScheme() const { return m_scheme; }
    const Theme& theme() const;

Q_SIGNALS:
    void colourSchemeChanged(tarnwick::ColourScheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reevaluate();

    DesktopColourScheme& m_desktop;
    const Theme& m_light;
    const Theme& m_dark;
    std::optional<ColourScheme> m_forced;
    ColourScheme m_scheme = ColourScheme::light;
};

} // namespace tarnwick
