/*
 * Builds a card describing one social session as it stands at construction. The constructor reads
 * the clock once, splits on whether the session is an app lock, and stacks two rows: what the
 * session is about with its activity, and below it the goal and times or a running timer. Small
 * builder functions make the pills, all but the date range on SessionCardPill, which paints the
 * plate behind its parts. The tick source is handed on to the timer pill; the other texts keep to
 * the moment the card was built.
 */
#include "TarnwickApp/Screens/Friends/FriendSessionCardView.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickCore/AppGroupBlockingType.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/SessionTimerPillView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace tarnwick {
namespace {

constexpr LocalizedText kTarnwickSession { "Mac", "friends.session.type.tarnwick", "tarnwick Session" };
constexpr LocalizedText kKeySession { "Mac", "friends.session.type.key", "key Session" };
constexpr LocalizedText kAppLockUnavailable { "Mac", "friends.session.appLockUnavailable",
    "App lock data unavailable" };
constexpr LocalizedText kGoalHit { "Mac", "friends.session.goalHit", "Goal Hit" };
constexpr LocalizedText kGoalMissed { "Mac", "friends.session.goalMissed", "Goal Missed" };
constexpr LocalizedText kSessionToday { "Mac", "friends.session.today", "Today" };
constexpr double kSessionPillRadius = 10;

// A name and picture for a pill; activityLook() reuses the type for activities as well as item
// categories.
struct ItemCategoryLook
{
    LocalizedText name;
    ImageResource image;
};

ItemCategoryLook itemCategoryLook(ItemCategory category)
{
    switch (category) {
    case ItemCategory::phone:
        return { { "Mac", "session.category.phone", "Phone" }, ImageResources::Icons::phone };
    case ItemCategory::consumables:
        return { { "Mac", "session.category.consumables", "Consumables" },
            ImageResources::Icons::Items::snacks };
    case ItemCategory::vaping:
        return { { "Mac", "session.category.vaping", "Vapes" }, ImageResources::Icons::Items::vaping };
    case ItemCategory::cigarettes:
        return { { "Mac", "session.category.cigarettes", "Cigarettes" },
            ImageResources::Icons::Items::cigarettes };
    case ItemCategory::snus:
        return { { "Mac", "session.category.snus", "Snus" }, ImageResources::Icons::Items::snus };
    case ItemCategory::alcohol:
        return { { "Mac", "session.category.alcohol", "Alcohol" }, ImageResources::Icons::Items::alcohol };
    }
    // Reached when the value matches no case, such as one cast from a number outside the
    // enumeration; phone then serves as the default. activityLook() falls back to social in the
    // same way.
    return { { "Mac", "session.category.phone", "Phone" }, ImageResources::Icons::phone };
}

ItemCategoryLook activityLook(SessionActivityCategory activity)
{
    switch (activity) {
    case SessionActivityCategory::creativity:
        return { { "Mac", "session.activity.creativity", "Creativity" }, ImageResources::Icons::creativity };
    case SessionActivityCategory::exercise:
        return { { "Mac", "session.activity.exercise", "Exercise" }, ImageResources::Icons::heart };
    case SessionActivityCategory::meditation:
        return { { "Mac", "session.activity.meditation", "Meditation" }, ImageResources::Icons::meditation };
    case SessionActivityCategory::reading:
        return { { "Mac", "session.activity.reading", "Reading" }, ImageResources::Icons::reading };
    case SessionActivityCategory::sleeping:
        return { { "Mac", "session.activity.sleeping", "Sleeping" }, ImageResources::Icons::sleep };
    case SessionActivityCategory::productivity:
        return { { "Mac", "session.activity.productivity", "Productivity" },
            ImageResources::Icons::productivity };
    case SessionActivityCategory::social:
        return { { "Mac", "session.activity.social", "Social" }, ImageResources::Icons::social };
    }
    return { { "Mac", "session.activity.social", "Social" }, ImageResources::Icons::social };
}

// A row of an icon and texts on a rounded plate; each part of the plate is optional. The activity pill
// takes its plate colour from the activity and is always drawn light.
class SessionCardPill final : public QWidget
{
public:
    struct Plate
    {
        std::optional<ColourToken> fill;
        std::optional<ColourToken> border;
        std::optional<SessionActivityCategory> activity;
    };

    // Margins and spacing are taken from the theme once, here, while paintEvent() looks up colours
    // on each paint. The width follows the parts put in by add(); the height is the given one
    // whatever the parts need.
    SessionCardPill(const Plate& plate, int height, PaddingToken horizontal, PaddingToken vertical,
        SpacingToken spacing, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_plate(plate)
    {
        m_row = new QHBoxLayout(this);
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const int h = qRound(theme.paddingOf(horizontal));
        const int v = qRound(theme.paddingOf(vertical));
        m_row->setContentsMargins(h, v, h, v);
        m_row->setSpacing(qRound(theme.spacingOf(spacing)));
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (plate.activity)
            ThemeEnvironment::forceColourScheme(this, ColourScheme::light);
    }

    void add(QWidget* part) { m_row->addWidget(part, 0, Qt::AlignVCenter); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a unit off each side puts a one-unit outline wholly inside the widget: a pill 100
        // by 28 gets a plate from 0.5 to 99.5 and from 0.5 to 27.5, so its outline is not cut at
        // the edges.
        const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(plate, kSessionPillRadius, kSessionPillRadius);
        // The activity comes first: if a plate had both an activity and a fill, the fill would be
        // ignored. With neither, the inside stays unpainted and what is behind the pill shows
        // through.
        if (m_plate.activity)
            painter.fillPath(path, theme.colours.activityCategoryColour(*m_plate.activity).background);
        else if (m_plate.fill)
            painter.fillPath(path, theme.colour(*m_plate.fill));
        if (m_plate.border) {
            painter.setPen(QPen(theme.colour(*m_plate.border), theme.strokeOf(&ThemeStrokes::xs)));
            painter.drawPath(path);
        }
    }

private:
    Plate m_plate;
    QHBoxLayout* m_row;
};

ThemedLabel* pillText(ThemedLabel::Text text, FontStyleToken style, std::optional<ColourToken> colour)
{
    return new ThemedLabel(std::move(text), style, colour, ThemedLabel::Lines::single);
}

QWidget* itemCategoryPill(ItemCategory category)
{
    const ItemCategoryLook look = itemCategoryLook(category);
    auto* pill = new SessionCardPill({ std::nullopt, TARNWICK_COLOUR(category.itemBorder), std::nullopt }, 24,
        &ThemePadding::sm, PaddingToken::constant(0), &ThemeSpacing::sm);
    pill->setObjectName(FriendsIds::sessionItemPill);
    pill->add(new ThemeIconView(look.image, IconSizeToken::constant(16)));
    pill->add(pillText(look.name, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.primary)));
    return pill;
}

// The block-type picture and name, and the number of apps on a small round badge.
class AppCountBadge final : public QWidget
{
public:
    explicit AppCountBadge(int count)
    {
        // Round for a few digits; a longer count widens it rather than being cut.
        setMinimumSize(20, 20);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label
            = pillText(QString::number(count), FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.link));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.surface.raised)));
        const QRectF plate(rect());
        // Half the height as the corner radius gives a circle at 20 by 20, with radius 10, and a
        // capsule with round ends when a longer count makes the badge wider, such as 34 by 20.
        painter.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);
    }
};

QWidget* appLockPill(const SocialSessionAppLockData& data)
{
    auto* pill = new SessionCardPill({ std::nullopt, TARNWICK_COLOUR(ds.border.default_), std::nullopt }, 28,
        &ThemePadding::sm, PaddingToken::constant(0), &ThemeSpacing::xsPlus);
    pill->setObjectName(FriendsIds::sessionAppLockPill);
    // Anything other than block gets the allow picture, whereas the name beside it comes from
    // localizedName() and does not depend on this test.
    const bool block = data.blockType == AppGroupBlockingType::block;
    pill->add(new ThemeIconView(
        block ? ImageResources::Icons::appLockBlockMode : ImageResources::Icons::appLockAllowMode,
        IconSizeToken::constant(18)));
    // The function keeps its own copy of the type, since data is a reference that need not live as
    // long as the label.
    pill->add(pillText(ComposedText { [type = data.blockType] { return localizedName(type); } },
        FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.primary)));
    pill->add(new AppCountBadge(data.appCount));
    return pill;
}

QWidget* activityPill(SessionActivityCategory activity)
{
    const ItemCategoryLook look = activityLook(activity);
    auto* pill = new SessionCardPill({ std::nullopt, std::nullopt, activity }, 24, &ThemePadding::xsPlus,
        &ThemePadding::xxs, &ThemeSpacing::xs);
    pill->setObjectName(FriendsIds::sessionActivityPill);
    pill->add(new ThemeIconView(look.image, IconSizeToken::constant(16)));
    pill->add(pillText(look.name, FontStyleToken::labelTag, TARNWICK_COLOUR(ds.text.primary)));
    return pill;
}

// Also used for the plain length of a finished session without a goal; the caller tells the two
// apart by the icon.
QWidget* goalPill(qint64 minutes, const ImageResource& icon)
{
    auto* pill = new SessionCardPill(
        { TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_), std::nullopt }, 28,
        &ThemePadding::sm, &ThemePadding::xs, &ThemeSpacing::xs);
    pill->setObjectName(FriendsIds::sessionGoalPill);
    pill->add(new ThemeIconView(icon, IconSizeToken::constant(16)));
    pill->add(pillText(ComposedText { [minutes] {
        // The 64-bit count is clamped before the narrowing cast, which could otherwise change its
        // value. 90 stays 90, 3000000000 becomes 2147483647 and -20 becomes -1, so negative input
        // reaches the formatter as one value.
        return formattedDuration(int(std::clamp<qint64>(minutes, -1, std::numeric_limits<int>::max())));
    } },
        FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.primary)));
    return pill;
}

QWidget* dateRangePill(const QDateTime& start, const QDateTime& end, const QDateTime& now)
{
    // A plain widget, as there is no plate to paint; its height of 28 matches the goal pills
    // beside it.
    auto* pill = new QWidget;
    pill->setObjectName(FriendsIds::sessionDateRange);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(qRound(ThemePadding::standard().xs), 0, 0, 0);
    row->setSpacing(qRound(ThemeSpacing::standard().xs));
    pill->setFixedHeight(28);
    // The day text is a function holding its own start and now, so working it out again later
    // still compares against the moment the card was built. Elements of an initializer list are
    // const, so the loop takes a copy that it can move from below.
    for (ThemedLabel::Text text : { ThemedLabel::Text(ComposedText { [start, now] {
                                       return FriendSessionCardView::dayText(start, now);
                                   } }),
             ThemedLabel::Text(FriendSessionCardView::timeRangeText(start, end)) })
        row->addWidget(
            pillText(std::move(text), FontStyleToken::captionDefault, TARNWICK_COLOUR(ds.text.secondary)));
    return pill;
}

QWidget* goalHitPill(bool hit)
{
    auto* pill = new SessionCardPill(
        { hit ? TARNWICK_COLOUR(ds.status.successBackground) : TARNWICK_COLOUR(ds.status.errorBackground),
            hit ? TARNWICK_COLOUR(ds.status.successBorder) : TARNWICK_COLOUR(ds.status.errorBorder),
            std::nullopt },
        28, &ThemePadding::sm, &ThemePadding::xs, &ThemeSpacing::xs);
    pill->setObjectName(FriendsIds::sessionGoalHit);
    pill->add(pillText(hit ? kGoalHit : kGoalMissed, FontStyleToken::captionBold,
        hit ? TARNWICK_COLOUR(ds.status.successText) : TARNWICK_COLOUR(ds.status.errorText)));
    return pill;
}

// The goal, the range and (with a goal) whether it was hit; or, while the goal is still ahead or there is
// none, the running timer.
QWidget* secondRow(const SocialSessionEntry& session, TickSource& ticks, const QDateTime& now)
{
    const bool appLock = session.sessionType().isAppLock();
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::xxs);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (const auto* done = session.completed()) {
        const qint64 length = done->durationMinutes();
        // With a goal, the pill shows the goal and not the time spent: a 50-minute session with a
        // goal of 45 shows 45, and the pill at the end gives the verdict. Without a goal it shows
        // the 50 minutes and there is no verdict.
        if (done->goalMinutes)
            row->addWidget(goalPill(*done->goalMinutes, ImageResources::Brand::loading));
        else
            row->addWidget(goalPill(length, ImageResources::Icons::infinite));
        row->addWidget(dateRangePill(done->startTime, done->endTime, now));
        row->addStretch(1);
        if (done->goalMinutes)
            row->addWidget(goalHitPill(done->isGoalReached()));
        return row;
    }
    // An entry that is not completed has to be an active one here: the pointer is used without a
    // null check.
    const auto* running = session.active();
    // A session still running after its goal is laid out like a finished one, with the range
    // ending at the goal time and not at now. isGoalReached() picks this layout, while the verdict
    // in the pill is asked separately from hasPassedGoal().
    if (running->goalMinutes && running->isGoalReached(now)) {
        row->addWidget(goalPill(*running->goalMinutes, ImageResources::Brand::loading));
        row->addWidget(dateRangePill(running->startTime, running->goalEndTime(), now));
        row->addStretch(1);
        row->addWidget(goalHitPill(running->hasPassedGoal(now)));
        return row;
    }
    // With a goal, app locks count up and other sessions count down. Without one there is nothing
    // to count down to, so openEnded() makes the timer.
    SessionTimerPillView* timer = running->goalMinutes
        ? new SessionTimerPillView(ticks, running->startTime, *running->goalMinutes,
            appLock ? SessionTimerCountDirection::up : SessionTimerCountDirection::down, false)
        : SessionTimerPillView::openEnded(ticks, running->startTime, true);
    timer->setObjectName(FriendsIds::sessionTimer);
    row->addWidget(timer, 1);
    return row;
}

} // namespace

FriendSessionCardView::FriendSessionCardView(
    const SocialSessionEntry& session, TickSource& ticks, const Clock& clock, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(FriendsIds::sessionCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Read once and passed on, so the day text and the goal tests use the same moment even if
    // midnight or the goal time falls during construction.
    const QDateTime now = clock.now();
    const bool appLock = session.sessionType().isAppLock();

    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* first = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, content);
    first->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (!appLock) {
        first->addWidget(itemCategoryPill(session.itemCategory()));
    } else if (const auto& data = session.sessionType().data()) {
        // An app lock's details can be absent, in which case the branch below puts a plain text in
        // place of the pill.
        first->addWidget(appLockPill(*data));
    } else {
        auto* unavailable
            = pillText(kAppLockUnavailable, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.primary));
        unavailable->setObjectName(FriendsIds::sessionAppLockUnavailable);
        first->addWidget(unavailable);
    }
    // The stretch is added whether or not an activity follows; it keeps the first item at the
    // leading edge and pushes the activity pill to the trailing one.
    first->addStretch(1);
    if (session.activityCategory())
        first->addWidget(activityPill(*session.activityCategory()));
    content->addWidget(first);
    content->addWidget(secondRow(session, ticks, now));

    // The card's column stands between two margins of the card's own padding.
    auto* padded = new QWidget;
    padded->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* paddedLayout = new QVBoxLayout(padded);
    const int pad = qRound(ThemePadding::standard().md);
    paddedLayout->setContentsMargins(0, pad, 0, pad);
    paddedLayout->addWidget(content);

    auto* card = new SettingsCardView(appLock ? kKeySession : kTarnwickSession,
        appLock ? ImageResources::Icons::nfc : ImageResources::Icons::tarnwick, padded, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

// Compares calendar dates in local time, not elapsed hours: a session begun at 23:30 and looked at
// 00:10 the next day gets a date, though 40 minutes have passed. Both values are converted first,
// since a UTC time can fall on another local day. A range that crosses midnight is named after its
// start.
QString FriendSessionCardView::dayText(const QDateTime& start, const QDateTime& now)
{
    const QDate day = start.toLocalTime().date();
    if (day == now.toLocalTime().date())
        return kSessionToday.resolve();
    return shortDayText(day, wordingLocale(), false);
}

// Gives times without dates, so a range from 23:30 to 00:15 carries no sign of the day change;
// dayText() supplies the starting day. The default QLocale sets the clock format, while the day
// text uses wordingLocale().
QString FriendSessionCardView::timeRangeText(const QDateTime& start, const QDateTime& end)
{
    const QLocale locale;
    // Hours and minutes only, whatever the locale's short form carries.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // A short format of h:mm:ss AP becomes h:mm AP, and one without seconds is left as it is.
    format.remove(QStringLiteral(":ss"));
    return locale.toString(start.toLocalTime().time(), format) + QStringLiteral(" - ")
        + locale.toString(end.toLocalTime().time(), format);
}

} // namespace tarnwick
