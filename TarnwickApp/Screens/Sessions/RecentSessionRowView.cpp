/*
 * Wraps a settings row for one ended session in a widget that can take the keyboard focus and be
 * read out as a unit. The constructor builds the outcome label and hands it to the row, and
 * paintEvent adds the focus ring.
 */
#include "TarnwickApp/Screens/Sessions/RecentSessionRowView.h"

#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

RecentSessionRowView::RecentSessionRowView(const SessionsViewModel::RecentRow& row, QWidget* parent)
    : QWidget(parent)
    , m_outcome(new ThemedLabel(SessionTexts::outcomeLabel(row.session.outcome), FontStyleToken::bodyDefault,
          SessionTexts::isSuccessOutcome(row.session.outcome) ? TARNWICK_COLOUR(ds.status.successText)
                                                              : TARNWICK_COLOUR(ds.text.secondary),
          ThemedLabel::Lines::single))
{
    setObjectName(SessionsIds::recentSessionRow);
    // Tab reaches the row, but a click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(row.title);
    // Reads the outcome from the label, so the spoken text matches the label's text: the subtitle,
    // a comma, then the outcome.
    setAccessibleDescription(row.subtitle + QStringLiteral(", ") + m_outcome->fullText());
    m_outcome->setObjectName(SessionsIds::recentOutcome);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsRowView(row.title, row.subtitle, row.showsDivider, m_outcome, this));
}

void RecentSessionRowView::paintEvent(QPaintEvent*)
{
    // QWidget's own focus handlers ask for a repaint when the focus comes or goes, so this check
    // is enough to draw and clear the ring.
    if (!hasFocus())
        return;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    ThemePainting::paintFocusRingWithin(painter, rect(), theme.radiusOf(&ThemeRadii::sm), theme);
}

} // namespace tarnwick
