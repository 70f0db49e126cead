/*
 * Lays out a warning sign, a wrapping text and, on demand, a button in one row. `setText` drives
 * the visibility of the whole line, while `setActionShown` affects the button alone. Clicks on the
 * button are passed on as `actionTriggered`, so the owner need not know the button.
 */
#include "TarnwickDesign/Components/NoticeLineView.h"

#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>

namespace tarnwick {

NoticeLineView::NoticeLineView(const QString& objectName, const QString& textObjectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* row = new QHBoxLayout(this);
    const int side = qRound(theme.padding.xxxl);
    const int edge = qRound(theme.padding.md);
    row->setContentsMargins(side, edge, side, edge);
    row->setSpacing(qRound(theme.spacing.sm));
    row->addWidget(new ThemeIconView(ImageResources::Icons::warning, &ThemeIconSizes::xs,
                       TARNWICK_COLOUR(ds.status.errorText), this),
        0, Qt::AlignTop);
    m_text = new ThemedLabel(QString(), FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, this);
    m_text->setObjectName(textObjectName);
    row->addWidget(m_text, 1);
    // Starts hidden because the text is empty; `setText` brings it up.
    hide();
}

void NoticeLineView::setText(const QString& text)
{
    if (m_text->fullText() != text)
        m_text->setSource(text);
    // Outside the comparison above, so visibility is set even when the text is unchanged.
    setVisible(!text.isEmpty());
}

QString NoticeLineView::text() const
{
    return m_text->fullText();
}

void NoticeLineView::setAction(const QString& objectName, const LocalizedText& title)
{
    if (!m_action) {
        m_action = new ButtonView(title, { ThemeButtonVariant::secondary, ThemeButtonSize::s }, this);
        auto* row = static_cast<QHBoxLayout*>(layout());
        // Stretch 0 keeps the button at its own width; the text, with stretch 1, takes the rest.
        row->addWidget(m_action, 0, Qt::AlignVCenter);
        // Beside a button the sign and the text sit on its middle, not at the top of the taller row.
        for (int i = 0; i < row->count() - 1; ++i) {
            if (QWidget* widget = row->itemAt(i)->widget())
                row->setAlignment(widget, Qt::AlignVCenter);
        }
        // Connected only when the button is made, so a repeated `setAction` does not make one
        // click signal twice.
        connect(m_action, &ButtonView::clicked, this, &NoticeLineView::actionTriggered);
    }
    m_action->setObjectName(objectName);
}

void NoticeLineView::setActionShown(bool shown)
{
    // Takes effect only after `setAction`; before it there is no button to show or hide.
    if (m_action)
        m_action->setVisible(shown);
}

} // namespace tarnwick
