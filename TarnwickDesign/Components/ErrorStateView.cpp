/*
 * Stacks a title, a message and a retry button in a centred column. The message starts empty and
 * is filled through `setMessage`; a click on the button leaves as `retryRequested`, and the owner
 * does the loading.
 */
#include "TarnwickDesign/Components/ErrorStateView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QVBoxLayout>

namespace tarnwick {

ErrorStateView::ErrorStateView(const LocalizedText& title, const Names& names, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(names.view);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* column = new QVBoxLayout(this);
    // Padding and spacing are read from the theme once, during construction.
    column->setContentsMargins(0, int(theme.paddingOf(&ThemePadding::xl)), 0, 0);
    column->setSpacing(qRound(theme.spacing.md));
    auto* titleLabel = new ThemedLabel(
        title, FontStyleToken::titleMoment, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, this);
    titleLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(titleLabel);
    // Built with an empty verbatim text, so language changes have nothing to look up; the pointer
    // is kept for `setMessage`.
    m_message = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, this);
    m_message->setObjectName(names.message);
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    m_retry
        = new ButtonView(ButtonLabels::tryAgain, { ThemeButtonVariant::secondary, ThemeButtonSize::m }, this);
    m_retry->setObjectName(names.retry);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    // Signal to signal: the view neither hides itself nor clears its message on a retry.
    connect(m_retry, &ButtonView::clicked, this, &ErrorStateView::retryRequested);
}

void ErrorStateView::setMessage(const QString& message)
{
    m_message->setSource(message);
}

} // namespace tarnwick
