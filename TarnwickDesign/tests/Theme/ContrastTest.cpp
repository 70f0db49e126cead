#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Theme.h"

#include <gtest/gtest.h>

using namespace tarnwick;

TEST(Contrast, RatioOfKnownPairs)
{
    EXPECT_NEAR(contrastRatio(black(), white()), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio(white(), black()), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio(colourFromHex(0x777777), white()), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(colourFromHex(0x3F49CC), colourFromHex(0x3F49CC)), 1.0, 1e-6);
    // A translucent colour counts as it shows: half-white on black is a mid grey.
    EXPECT_NEAR(contrastRatio(white(0.5), black()), contrastRatio(colourFromHex(0x808080), black()), 0.05);
}

namespace {

constexpr double kText = 4.5;
constexpr double kControl = 3.0;

struct Pair
{
    const char* foreground;
    ColourToken foregroundToken;
    const char* background;
    ColourToken backgroundToken;
    double minimum;
};

// What the screens draw on what: every text token on every surface it is put on, and the edges a user must
// see to find a control.
std::vector<Pair> pairsOnSurfaces()
{
    const std::vector<std::pair<const char*, ColourToken>> surfaces {
        { "bg.canvas", TARNWICK_COLOUR(ds.bg.canvas) },
        { "surface.card", TARNWICK_COLOUR(ds.surface.card) },
        { "surface.raised", TARNWICK_COLOUR(ds.surface.raised) },
        { "surface.subtle", TARNWICK_COLOUR(ds.surface.subtle) },
    };
    const std::vector<std::tuple<const char*, ColourToken, double>> foregrounds {
        { "text.primary", TARNWICK_COLOUR(ds.text.primary), kText },
        { "text.secondary", TARNWICK_COLOUR(ds.text.secondary), kText },
        { "text.tertiary", TARNWICK_COLOUR(ds.text.tertiary), kText },
        { "text.brand", TARNWICK_COLOUR(ds.text.brand), kText },
        { "text.link", TARNWICK_COLOUR(ds.text.link), kText },
        { "status.errorText", TARNWICK_COLOUR(ds.status.errorText), kText },
        { "status.successText", TARNWICK_COLOUR(ds.status.successText), kText },
        { "border.control", TARNWICK_COLOUR(ds.border.control), kControl },
        // Icons that carry meaning beside a line (a footnote's calendar, a combo box's chevron).
        { "icon.primary", TARNWICK_COLOUR(ds.icon.primary), kControl },
        { "border.focus", TARNWICK_COLOUR(ds.border.focus), kControl },
    };
    std::vector<Pair> pairs;
    for (const auto& [fgName, fg, minimum] : foregrounds)
        for (const auto& [bgName, bg] : surfaces)
            pairs.push_back({ fgName, fg, bgName, bg, minimum });
    // Status texts on their own tints.
    pairs.push_back({ "status.errorText", TARNWICK_COLOUR(ds.status.errorText), "status.errorBackground",
        TARNWICK_COLOUR(ds.status.errorBackground), kText });
    pairs.push_back({ "status.successText", TARNWICK_COLOUR(ds.status.successText),
        "status.successBackground", TARNWICK_COLOUR(ds.status.successBackground), kText });
    pairs.push_back({ "status.warningText", TARNWICK_COLOUR(ds.status.warningText),
        "status.warningBackground", TARNWICK_COLOUR(ds.status.warningBackground), kText });
    pairs.push_back({ "status.cautionText", TARNWICK_COLOUR(ds.status.cautionText),
        "status.cautionBackground", TARNWICK_COLOUR(ds.status.cautionBackground), kText });
    return pairs;
}

} // namespace

TEST(Contrast, EveryTextAndControlTokenMeetsAAInBothThemes)
{
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        const char* name = theme == &Theme::light() ? "light" : "dark";
        for (const Pair& pair : pairsOnSurfaces()) {
            const double ratio
                = contrastRatio(theme->colour(pair.foregroundToken), theme->colour(pair.backgroundToken));
            EXPECT_GE(ratio, pair.minimum) << name << ": " << pair.foreground << " on " << pair.background;
        }
    }
}

// A card's title is white on the card-header gradient: every stop keeps it readable, wherever it falls.
TEST(Contrast, CardTitleMeetsAAAtEveryStopOfItsHeader)
{
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        const QColor title = theme->colour(TARNWICK_COLOUR(ds.text.onBrand));
        for (const auto& stop : theme->gradient(&ThemeGradients::cardHeader).stops())
            EXPECT_GE(contrastRatio(title, stop.colour), kText)
                << (theme == &Theme::light() ? "light" : "dark") << " at " << stop.location;
    }
}
