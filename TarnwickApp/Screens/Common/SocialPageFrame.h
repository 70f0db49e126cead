#pragma once

#include "TarnwickApp/Social/SocialPageShows.h"
#include "TarnwickCore/Localization.h"

#include <QString>
#include <functional>

class QScrollArea;
class QWidget;

namespace tarnwick {

class ColumnView;

// What one social page (friends, lockers) calls the parts of the frame it shares with the other.
struct SocialFrameParts
{
    LocalizedText pageTitle; // the title of the page's one-row cards
    LocalizedText signedOutTitle;
    LocalizedText signedOutSubtitle;
    LocalizedText errorTitle;
    // Object names, for tests and the accessibility tree.
    QString localOnlyCard;
    QString signedOutCard;
    QString signInButton;
    QString loading;
    QString errorState;
    QString errorText;
    QString retryButton;
};

// A page of the frame: `page` scrolls one column, which it answers; the content never scrolls sideways.
// Narrower than the page, the column stands at the leading edge, or in the middle.
enum class NarrowColumn
{
    leading,
    centred
};
ColumnView* setUpSocialPage(QScrollArea* page, const QString& name, NarrowColumn narrow);

// A card with the page's title over one row of a title, a subtitle and an optional trailing widget.
QWidget* socialOneRowCard(const LocalizedText& cardTitle, const LocalizedText& title,
    const LocalizedText& subtitle, QWidget* trailing, const QString& name);

// The body for a state of the frame (no backend, signed out, the first load, a failed one); nullptr for
// the page's own states (list, detail).
QWidget* makeSocialFrameBody(SocialPageShows shows, const QString& errorText, const SocialFrameParts& parts,
    const std::function<void()>& signIn, const std::function<void()>& retry);

} // namespace tarnwick
