/*
 * Supplies Home's small hand-painted pieces: one plain banner and three buttons whose whole face
 * is clickable. Each button builds its labels and icons first, then makes them transparent to the
 * mouse so that presses reach the button itself, and its paintEvent draws the background, plus a
 * ring while it has keyboard focus. The next-schedule row and the count badge start empty and are
 * refilled through setters, while the locker card takes its data once and is replaced when that
 * data changes. Content margins and painted insets are separate numbers that have to agree.
 */
#include "TarnwickApp/Screens/Home/HomeCards.h"

#include "TarnwickApp/Home/HomeTexts.h"
#include "TarnwickApp/Screens/Home/HomeIds.h"
#include "TarnwickApp/Screens/Panels/LivePulseDot.h"
#include "TarnwickDesign/Components/HoverWash.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr double kOfflineRadius = 16;
// The gap between a locker card's widget edge and its painted face. The layout margins, paintEvent
// and the hover wash all use it, so the three stay lined up when it changes.
constexpr int kHomeCardRoom = 2;
constexpr int kBadgeMinWidth = 22;

// Works on the descendants that exist at the time of the call, at any depth but without the root
// itself. Call it after the content is built, because a child added later would still take the
// mouse for itself.
void passClicksThrough(QWidget* root)
{
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

HomeOfflineBanner::HomeOfflineBanner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(HomeIds::offlineBanner);
    auto* row = new QHBoxLayout(this);
    const int pad = int(ThemePadding {}.md);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(ThemeSpacing {}.md));
    row->addWidget(new ThemeIconView(
        ImageResources::Icons::offline, &ThemeIconSizes::sm, TARNWICK_COLOUR(ds.status.cautionText), this));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    texts->addWidget(new ThemedLabel(HomeTexts::offlineTitle, FontStyleToken::bodyStrong,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts));
    texts->addWidget(new ThemedLabel(HomeTexts::offlineSubtitle, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.status.cautionText), ThemedLabel::Lines::wrap, texts));
    row->addWidget(texts, 1);
}

void HomeOfflineBanner::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.status.cautionBorder)), 1));
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.status.cautionBackground)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOfflineRadius, kOfflineRadius);
}

NextScheduleRowView::NextScheduleRowView(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(HomeIds::nextSchedule);
    // The column's width, so a long group name is cut only where the column ends.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    const ThemePadding padding;
    // Must equal the inset of 2 in paintEvent: the margins add it to the padding so that the
    // content keeps its full distance from the painted edge, and the hover wash gets it to cover
    // the same face.
    const int room = 2;
    row->setContentsMargins(
        int(padding.md) + room, int(padding.sm) + room, int(padding.md) + room, int(padding.sm) + room);
    row->setSpacing(int(ThemeSpacing {}.md));
    row->addWidget(
        new ThemeIconView(ImageResources::Icons::schedule, &ThemeIconSizes::lg, std::nullopt, this));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    texts->addWidget(new ThemedLabel(HomeTexts::nextScheduleTitle, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts));
    m_schedule = new ThemedLabel(QString(), FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, texts);
    // Ignored drops the text's own width from the layout, so a long group name is cut to the space
    // there is instead of widening the row.
    m_schedule->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_schedule);
    row->addWidget(texts, 1);
    row->addSpacing(8);
    row->addWidget(new ThemeIconView(
        ImageResources::Symbols::chevronRight, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.text.tertiary), this));
    passClicksThrough(this);
    // Under the pointer the whole card dims, its words with it.
    new HoverWash(this, room, &ThemeRadii::card);
}

void NextScheduleRowView::setSchedule(const QString& groupName, const QString& start)
{
    // One pass, so a "%1" in a group's name stays as typed.
    m_schedule->setSource(QStringLiteral("%1 · %2").arg(groupName, start));
    // The accessible name is a plain string read back from the label, so the label has to be set
    // first. Both change here together, which keeps what is read aloud in step with what is shown.
    setAccessibleName(HomeTexts::nextScheduleTitle.resolve() + QLatin1Char(' ') + m_schedule->fullText());
}

QString NextScheduleRowView::scheduleText() const
{
    return m_schedule->fullText();
}

void NextScheduleRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    ThemePainting::Card style;
    style.radius = &ThemeRadii::card;
    style.shadow = std::nullopt;
    ThemePainting::paintCard(painter, card, theme, style);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, card, theme.radiusOf(&ThemeRadii::card), theme);
}

RequestCountBadgeView::RequestCountBadgeView(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    const ThemePadding padding;
    row->setContentsMargins(int(padding.xs), int(padding.xxs), int(padding.xs), int(padding.xxs));
    m_text = new ThemedLabel(QString(), FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.onBrand),
        ThemedLabel::Lines::single, this);
    m_text->setAlignment(Qt::AlignCenter);
    row->addWidget(m_text);
    setMinimumWidth(kBadgeMinWidth);
    passClicksThrough(this);
}

QString RequestCountBadgeView::countText(int count)
{
    // 99 still reads "99", and 100 is the first count to read "99+". Zero gives "0", so hiding an
    // empty badge is left to the caller.
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

// The label is the full sentence for the same count. It goes to the tooltip and the accessible
// name because the capsule itself stops being exact from 100 on.
void RequestCountBadgeView::setCount(int count, const QString& label)
{
    m_text->setSource(countText(count));
    setToolTip(label);
    setAccessibleName(label);
}

QString RequestCountBadgeView::shownText() const
{
    return m_text->fullText();
}

void RequestCountBadgeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    if (underMouse())
        painter.setOpacity(0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
    const QRectF capsule = rect();
    // Half the height as the radius makes both ends full half circles: a badge 24 high gets a
    // radius of 12.
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    // Undoes the hover dimming before the focus ring is drawn, so the ring keeps its full strength
    // under the pointer.
    painter.setOpacity(1);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, capsule, capsule.height() / 2, theme);
}

// Everything shown is taken from the card during construction and there is no setter, so a changed
// locker needs a new view. Only the id is kept as data, for lockerId.
HomeLockerCardView::HomeLockerCardView(
    const HomeViewModel::LockerCard& card, const Clock& clock, QWidget* parent)
    : QAbstractButton(parent)
    , m_id(card.summary.id)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(cardWidth);
    const QString members
        = localizedCount("Mac", "lockers.memberCount", "%n members", card.summary.memberCount);
    setAccessibleName(card.summary.name + QStringLiteral(", ") + members);
    auto* column = new QVBoxLayout(this);
    const int pad = int(ThemePadding {}.md) + kHomeCardRoom;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(ThemeSpacing {}.sm));

    auto* top = new QHBoxLayout;
    top->setSpacing(int(ThemeSpacing {}.sm));
    top->addWidget(
        new ThemeIconView(ImageResources::Icons::lockers, &ThemeIconSizes::xxl, std::nullopt, this));
    top->addStretch();
    // An unknown number and a known zero are treated alike: neither creates the live part, and
    // m_live stays null.
    const int inSession = card.membersInSession.value_or(0);
    if (inSession > 0) {
        m_live = new QWidget(this);
        auto* live = new QHBoxLayout(m_live);
        live->setContentsMargins(0, 0, 0, 0);
        live->setSpacing(int(ThemeSpacing {}.xxs));
        auto* dot = new LivePulseDot(clock, {}, m_live);
        dot->setLive(true);
        live->addWidget(dot);
        live->addWidget(new ThemedLabel(QString::number(inSession), FontStyleToken::bodyStrong,
            TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, m_live));
        const QString help
            = localizedCount("Mac", "home.lockers.inSession", "%n in a session now", inSession);
        m_live->setToolTip(help);
        // Adds to the name set at the top of the constructor, so that call has to come first. A
        // locker of 5 members with 2 in session is announced with its name, the member count and
        // then the session count.
        setAccessibleName(accessibleName() + QStringLiteral(", ") + help);
        top->addWidget(m_live);
    }
    column->addLayout(top);
    auto* name = new ThemedLabel(card.summary.name, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, this);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    // The number is copied into the lambda because card is only a reference parameter and the text
    // may be composed again after the constructor has returned.
    auto* count = new ThemedLabel(ComposedText { [count = card.summary.memberCount] {
        return localizedCount("Mac", "lockers.memberCount", "%n members", count);
    } },
        FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, this);
    count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(count);
    passClicksThrough(this);
    // The tooltip of the live count still shows over the card.
    if (m_live)
        m_live->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Added after passClicksThrough, which therefore leaves the wash's own attributes alone. The
    // room matches the inset used in paintEvent, so the wash covers the painted face and not the
    // gap around it.
    new HoverWash(this, kHomeCardRoom, &ThemeRadii::card);
}

bool HomeLockerCardView::showsLiveCount() const
{
    // The constructor creates m_live for a count above zero and nothing resets it, so the pointer
    // itself is the answer for the card's whole life.
    return m_live != nullptr;
}

void HomeLockerCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The same inset that the constructor adds to its margins, which leaves exactly the medium
    // padding between the painted edge and the content.
    const QRectF card = QRectF(rect()).adjusted(kHomeCardRoom, kHomeCardRoom, -kHomeCardRoom, -kHomeCardRoom);
    ThemePainting::Card style;
    style.shadow = std::nullopt;
    ThemePainting::paintCard(painter, card, theme, style);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, card, theme.radiusOf(&ThemeRadii::card), theme);
}

} // namespace tarnwick
