/*
 * Paints the pill button and fills its popup menu from the calendar model. A click runs open(),
 * which rebuilds the menu and shows it below the pill; menu() rebuilds it without showing it.
 * Choices go straight from the menu's actions to the model. No choice is kept here, so the next
 * rebuild() takes its check marks from the model's state again.
 */
#include "TarnwickApp/Screens/Calendar/CalendarCalendarsMenu.h"

#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickDesign/FocusRings.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QMenu>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr LocalizedText kMenuTitle { "Mac", "calendar.calendars.title", "Calendar" };
constexpr double kMenuPillHeight = 32;
constexpr double kMenuIconSide = 14;

// Names from the calendar store are shown as they are: a menu would take "&" for a shortcut mark.
QString menuVerbatim(const QString& text)
{
    // Works on a copy, since replace() changes the string in place. "Home & Work" becomes "Home &&
    // Work", which the menu draws with a single ampersand.
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString menuHelp()
{
    return localized("Mac", "calendar.calendars.help", "Show events from the calendars on this computer");
}

} // namespace

CalendarCalendarsMenu::CalendarCalendarsMenu(CalendarViewModel& model, QWidget* parent)
    : QAbstractButton(parent)
    , m_model(model)
    , m_menu(new QMenu(this))
{
    setObjectName(CalendarIds::calendarsMenu);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(kMenuTitle.resolve());
    setToolTip(plainToolTip(menuHelp()));
    connect(this, &QAbstractButton::clicked, this, &CalendarCalendarsMenu::open);
}

CalendarCalendarsMenu::~CalendarCalendarsMenu() = default;

QMenu* CalendarCalendarsMenu::menu()
{
    // Rebuilding deletes the actions of the previous call, so a caller may keep the menu pointer
    // but not pointers to its actions.
    rebuild();
    return m_menu;
}

void CalendarCalendarsMenu::rebuild()
{
    // The menu owns the actions it created, so clearing deletes them together with their
    // connections. Reopening the menu therefore does not connect a choice twice.
    m_menu->clear();
    const CalendarViewModel::State& state = m_model.state();
    switch (state.access) {
    // This case and the denied one call the same model function; they differ just in the words
    // shown.
    case platform::CalendarAccess::notAsked:
        connect(m_menu->addAction(localized("Mac", "calendar.calendars.connect", "Connect Your Calendars…")),
            &QAction::triggered, &m_model, &CalendarViewModel::connectCalendar);
        break;
    case platform::CalendarAccess::denied:
        connect(m_menu->addAction(
                    localized("Mac", "calendar.calendars.allow", "Set Up Calendar Access in Settings…")),
            &QAction::triggered, &m_model, &CalendarViewModel::connectCalendar);
        break;
    case platform::CalendarAccess::granted: {
        // One section per account, in the service's order (by account, then name).
        QStringList accounts;
        // Collects each account once, in order of first appearance: calendars of accounts A, A, B
        // give the sections A and B. The loop below scans the full list for each account, so an
        // account's calendars need not stand next to each other.
        for (const platform::EventCalendar& calendar : state.calendars) {
            if (!accounts.contains(calendar.account))
                accounts.append(calendar.account);
        }
        for (const QString& account : std::as_const(accounts)) {
            m_menu->addSection(menuVerbatim(account));
            for (const platform::EventCalendar& calendar : state.calendars) {
                if (calendar.account != account)
                    continue;
                QAction* toggle = m_menu->addAction(menuVerbatim(calendar.name));
                toggle->setObjectName(calendar.id);
                toggle->setCheckable(true);
                // Set before the connection is made; the other way round, building the menu would
                // itself emit toggled and write to the model. The state holds the hidden ids, so a
                // calendar it does not mention starts out checked.
                toggle->setChecked(!state.hiddenCalendarIds.contains(calendar.id));
                // The id is captured by value, because the calendar belongs to the model's state,
                // which may change while the menu is open.
                connect(toggle, &QAction::toggled, &m_model,
                    [model = &m_model, id = calendar.id](bool shown) { model->setCalendarShown(id, shown); });
            }
        }
        break;
    }
    }
    // Stands outside the switch, so the switch for all events is offered whatever the access is.
    m_menu->addSeparator();
    QAction* showEvents
        = m_menu->addAction(localized("Mac", "calendar.calendars.showEvents", "Show Calendar Events"));
    showEvents->setObjectName(QStringLiteral("showEvents"));
    showEvents->setCheckable(true);
    // As with the calendars, the check mark is set before connecting, so that filling the menu
    // does not call the model.
    showEvents->setChecked(state.showsEvents);
    connect(showEvents, &QAction::toggled, &m_model, &CalendarViewModel::setShowsEvents);
}

void CalendarCalendarsMenu::open()
{
    rebuild();
    // popup() returns at once, so the menu has to be a member that outlives this call. The point
    // is the pill's lower left corner.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize CalendarCalendarsMenu::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QFontMetricsF metrics(theme.typography.font(FontStyleToken::bodyStrong));
    // Adds up the same parts that paintEvent() lays out from left to right. With a padding of 12,
    // a gap of 4 and a text of 60 this is 24 + 14 + 4 + 60 = 102. The text is painted without
    // eliding, so the width is rounded up.
    const double width
        = theme.padding.md * 2 + kMenuIconSide + theme.spacing.xs + metrics.horizontalAdvance(text());
    return QSize(qCeil(width), qRound(kMenuPillHeight));
}

void CalendarCalendarsMenu::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& ds = theme.colours.ds;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a pen of width 1 on whole pixels. A pill 32 high gives a shape 31
    // high with a radius of 15.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2;
    // The keyboard's ring only: a click leaves the plain edge.
    const bool ring = hasFocus() && FocusRings::shown();
    painter.setPen(QPen(ring ? ds.text.link : ds.border.default_, ring ? 2 : 1));
    painter.setBrush(ds.surface.card);
    painter.drawRoundedRect(pill, radius, radius);
    const double x = theme.padding.md;
    const qreal ratio = devicePixelRatioF();
    // Rendered for the screen's pixel ratio, so that the icon stays sharp on a high-density
    // display.
    const QImage icon = ImageAssets::render(ImageResources::Icons::calendarLine,
        QSize(qRound(kMenuIconSide), qRound(kMenuIconSide)), ds.text.brand, ratio);
    painter.drawImage(QRectF(x, (height() - kMenuIconSide) / 2, kMenuIconSide, kMenuIconSide), icon);
    painter.setFont(theme.typography.font(FontStyleToken::bodyStrong));
    painter.setPen(ds.text.brand);
    const double textLeft = x + kMenuIconSide + theme.spacing.xs;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft - theme.padding.md, height()),
        Qt::AlignVCenter | Qt::AlignLeft, text());
}

void CalendarCalendarsMenu::changeEvent(QEvent* event)
{
    // The title and tooltip are stored in the widget and must be set again in the new language.
    // The menu's own texts are looked up by each rebuild().
    if (event->type() == QEvent::LanguageChange) {
        setText(kMenuTitle.resolve());
        setToolTip(plainToolTip(menuHelp()));
    }
    if (event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tarnwick
