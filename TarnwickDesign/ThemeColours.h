/*
 * Groups the interface's colours into one plain value that can be built for either theme, compared
 * and passed around. The static light and dark builders take the palettes, and the nested groups
 * hold the resulting QColor values with no logic of their own. Drawing code need not hold a
 * colour: a ColourToken keeps a function that picks one member, and resolve runs it on the
 * ThemeColours handed in, so one token gives a different colour after a theme change. The ds group
 * also feeds Qt's own palette through ThemeEnvironment::paletteFor.
 */
#pragma once

#include "TarnwickCore/SessionActivityCategory.h"
#include "TarnwickDesign/CategoryPalette.h"
#include "TarnwickDesign/ThemePalette.h"

#include <QColor>

namespace tarnwick {

// The colours screens and components name, each with a light and a dark value.
struct ThemeColours
{
    struct Notification
    {
        QColor toastBackground;
        bool operator==(const Notification&) const = default;
    };
    // Holds no colours, so two values compare equal and the group adds nothing to the comparison
    // of two ThemeColours.
    struct Challenge
    {
        bool operator==(const Challenge&) const = default;
    };
    struct Achievement
    {
        QColor progressTrack, progressFill, earnedBackground, earnedBorder, earnedForeground,
            earnedPillBackground, earnedPillForeground;
        bool operator==(const Achievement&) const = default;
    };
    struct Analytics
    {
        bool operator==(const Analytics&) const = default;
    };
    struct Category
    {
        QColor itemBorder, cinemaModeBackground, cinemaModeBorder, appGroupBackground, appGroupBorder,
            blockModeAllow, blockModeBlock, tarnwickSession, eventPillBackground;
        bool operator==(const Category&) const = default;
    };
    struct Event
    {
        QColor cardBackground, cardBorder, instructionBackground, sessionBackground, instructionOverlay,
            statusBackground;
        bool operator==(const Event&) const = default;
    };
    struct Hero
    {
        QColor welcomeBorder, welcomeOverline, challengeBorder, onBrandTile, onBrandTileBorder, onBrandMuted,
            onBrandSecondary, timerTrack, timerBorder, timerFillEdge, onLightTile, onLightTileSecondary,
            navyDeep, navyDeepest, tabInactive, segmentSelectedForeground, skeleton;
        bool operator==(const Hero&) const = default;
    };
    // The floating panels (lock-on, knock, unlock and the time-limit cards) look the same in both themes.
    struct Panel
    {
        QColor sky, butter, amber, navy, pink, mint, cardTop, cardMiddle, cardBottom, cardEdge, ink,
            secondaryButton, shade;
        bool operator==(const Panel&) const = default;
    };
    // Controls whose look is fixed by their maker or the brand, the same in both themes.
    struct Fixed
    {
        QColor appleButton, appleButtonPressed, appleButtonInk, highlight, bannerGlowTop, bannerGlowBottom;
        bool operator==(const Fixed&) const = default;
    };
    struct Article
    {
        QColor text, blockquoteBorder, rule;
        bool operator==(const Article&) const = default;
    };
    struct ActivityCategoryColour
    {
        QColor background, foreground;
        bool operator==(const ActivityCategoryColour&) const = default;
    };
    // One background and foreground pair for each activity category, kept together so that text
    // and its fill are taken from the same entry.
    struct ActivityCategoryColours
    {
        ActivityCategoryColour creativity, exercise, meditation, reading, sleeping, productivity, social;
        // Declaring the palette constructor below suppresses the implicit default constructor.
        // Without this line a ThemeColours could not be default-constructed and then filled in.
        ActivityCategoryColours() = default;
        // Explicit, so a CategoryPalette is not silently turned into colours where an
        // ActivityCategoryColours is expected.
        explicit ActivityCategoryColours(const CategoryPalette& palette);
        bool operator==(const ActivityCategoryColours&) const = default;
    };
    // ThemeEnvironment::paletteFor reads this group to colour Qt's native controls, so a change to
    // a colour used there also shows in menus, tooltips and standard widgets.
    struct DS
    {
        struct Background
        {
            // Becomes the Window role in paletteFor, the backdrop behind native controls.
            QColor canvas;
            bool operator==(const Background&) const = default;
        };
        struct Surface
        {
            // In paletteFor, card fills the Base and ToolTipBase roles, while raised fills
            // AlternateBase, Button and Light.
            QColor card, raised, subtle;
            bool operator==(const Surface&) const = default;
        };
        struct Border
        {
            QColor default_; // "default" in the token vocabulary; the word is reserved in C++
            // The input colour also serves as both the Mid and the Dark role of Qt's palette.
            QColor input, selected;
            QColor control; // the edge of a control that must stay visible: check box, field outline
            QColor focus; // the keyboard focus ring
            bool operator==(const Border&) const = default;
        };
        struct Text
        {
            // In paletteFor, tertiary colours placeholder text, disabled covers the Disabled
            // group's text roles, and onBrand is the text on a selection. The link colour is used
            // for visited links too, so the two look alike.
            QColor primary, secondary, tertiary, disabled, brand, link, onBrand;
            bool operator==(const Text&) const = default;
        };
        struct Brand
        {
            // The indigo colour is the selection highlight of native controls, with text.onBrand
            // drawn on top, so the two must stay readable together.
            QColor navy, indigo, periwinkle;
            bool operator==(const Brand&) const = default;
        };
        struct Accent
        {
            QColor yellow, yellowStrong, today;
            bool operator==(const Accent&) const = default;
        };
        struct Status
        {
            QColor successText, successBackground, successBorder, successTile, errorText, errorBackground,
                errorBorder, errorTile, errorSolid, successSolid, warningText, warningBackground, cautionText,
                cautionBackground, cautionBorder;
            bool operator==(const Status&) const = default;
        };
        struct Data
        {
            QColor focus, presence;
            bool operator==(const Data&) const = default;
        };
        struct Overlay
        {
            QColor white8, white12, white18, white35;
            bool operator==(const Overlay&) const = default;
        };
        struct Action
        {
            QColor primaryBackground, disabledBackground, disabledForeground, highlightBackground, onDisabled;
            bool operator==(const Action&) const = default;
        };
        struct Nav
        {
            QColor labelInactive;
            bool operator==(const Nav&) const = default;
        };
        struct Icon
        {
            QColor primary;
            bool operator==(const Icon&) const = default;
        };

        Background bg;
        Surface surface;
        Border border;
        Text text;
        Brand brand;
        Accent accent;
        Status status;
        Data data;
        Overlay overlay;
        Action action;
        Nav nav;
        Icon icon;

        // Needs only the ThemePalette, unlike ThemeColours::light, which takes the CategoryPalette
        // as well.
        static DS light(const ThemePalette& palette);
        static DS dark(const ThemePalette& palette);
        bool operator==(const DS&) const = default;
    };

    Notification notification;
    Challenge challenge;
    Achievement achievement;
    Analytics analytics;
    Category category;
    Event event;
    Hero hero;
    Article article;
    Panel panel;
    Fixed fixed;
    ActivityCategoryColours activityCategoryColours;
    DS ds;

    static ThemeColours light(const ThemePalette& palette, const CategoryPalette& categoryPalette);
    static ThemeColours dark(const ThemePalette& palette, const CategoryPalette& categoryPalette);

    const ActivityCategoryColour& activityCategoryColour(SessionActivityCategory category) const;

    // Compares member by member through the nested groups' own defaulted operators, so a new
    // colour takes part without any edit here.
    bool operator==(const ThemeColours&) const = default;
};

// A colour token: a typed path from ThemeColours to one colour, resolved against whichever theme is in
// force when it is drawn. Write it with TARNWICK_COLOUR(ds.text.primary).
struct ColourToken
{
    using Path = const QColor& (*)(const ThemeColours&);
    // A plain function pointer, which keeps the token small and copyable. It is null in a
    // default-constructed token.
    Path path = nullptr;

    // Calls path without a check, so the token must have been given one first. The result is a
    // reference into the `colours` passed in when the token comes from TARNWICK_COLOUR, and is
    // valid only as long as that object.
    const QColor& resolve(const ThemeColours& colours) const { return path(colours); }
    bool operator==(const ColourToken&) const = default;
};

} // namespace tarnwick

// The argument is pasted after `c.`, so a nested path such as ds.text.primary works and a misspelt
// one fails to compile. The lambda captures nothing, which lets it convert to ColourToken::Path.
// Its return type must be spelled out: a deduced one would be QColor by value, which does not
// match Path.
#define TARNWICK_COLOUR(member)                                                                              \
    (::tarnwick::ColourToken { [](const ::tarnwick::ThemeColours& c) -> const QColor& { return c.member; } })
