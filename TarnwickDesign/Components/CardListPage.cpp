/*
 * Builds a scrolling page from parts that a subclass appends to one column, so the order of the
 * add calls is the order on screen. addCard comes before any work on rows, since m_list is null
 * until then, and finishContent comes last. To refresh the list, a page calls clearRows, adds the
 * new rows and then calls slideRows, which hands the height saved by clearRows to the MotionSlot
 * around the list.
 */
#include "TarnwickDesign/Components/CardListPage.h"

#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ListKeyboard.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tarnwick {

CardListPage::CardListPage(const QString& name, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    m_holder = new QWidget(this);
    m_holder->setAutoFillBackground(false);
    auto* holderLayout = new QHBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xxxl));
    m_column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, m_holder);
    m_column->setMaximumWidth(maxWidth);
    holderLayout->addWidget(m_column, 1, Qt::AlignTop);
    // The column takes the width first, up to maxWidth, and this stretch takes the rest: in a view
    // 1000 wide the column gets 720 and stays at the left.
    holderLayout->addStretch(0);
}

void CardListPage::finishContent()
{
    // The scroll area takes ownership of the holder here; until then it is a plain child of the
    // page and does not scroll.
    setWidget(m_holder);
}

ButtonView* CardListPage::addBanner(const LocalizedText& title, const LocalizedText& subtitle,
    const LocalizedText& buttonText, const QString& buttonName)
{
    auto* button
        = new ButtonView(buttonText, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    button->setObjectName(buttonName);
    m_column->addWidget(new PageBannerView(ImageResources::Icons::pobbiPhone, title, subtitle, { button }));
    return button;
}

// The line starts empty: the caller fills it through the returned label, and shows or hides icon
// and line together through `row`, which must not be null.
ThemedLabel* CardListPage::addNote(ImageResource icon, ColourToken iconColour, Qt::Alignment alignment,
    const QString& lineName, QWidget** row)
{
    auto* note = new RowView(alignment, &ThemeSpacing::sm, m_column);
    note->addWidget(new ThemeIconView(icon, &ThemeIconSizes::xs, iconColour, note));
    auto* line = new ThemedLabel(QString(), FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, note);
    line->setObjectName(lineName);
    note->addWidget(line, 1);
    // The full width, so a long line wraps instead of being cut.
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addText(note);
    *row = note;
    return line;
}

void CardListPage::setCardVisible(bool visible)
{
    if (m_card)
        m_card->setVisible(visible);
}

void CardListPage::addCard(const LocalizedText& title)
{
    m_list = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_keys = new ListKeyboard(m_list);
    MotionSlot::Options slides;
    slides.enter = MotionSlot::Options::Enter::cut;
    slides.seconds = Motion::fadeSeconds;
    slides.curve = Motion::fadeEase();
    slides.reduced = UnderReducedMotion::play;
    m_rows = new MotionSlot(slides);
    m_rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rows->setView(m_list, QVariant(), {});
    m_card = new SettingsCardView(title, std::nullopt, m_rows);
    m_column->addWidget(m_card);
}

void CardListPage::addText(QWidget* text)
{
    // The list keeps plain pointers and goes through them on every theme change, so a widget added
    // here must live as long as the page.
    m_texts.append(text);
    m_column->addWidget(text);
    alignTexts();
}

void CardListPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        alignTexts();
    QScrollArea::changeEvent(event);
}

void CardListPage::alignTexts()
{
    // The banner and the card keep room for their shadows at their sides.
    const QMarginsF room = ThemePainting::shadowMargins(ThemeEnvironment::themeFor(this).shadows.dsCard);
    // Replaces all four margins: a text's own top and bottom margins become 0.
    for (QWidget* text : std::as_const(m_texts))
        text->setContentsMargins(qRound(room.left()), 0, qRound(room.right()), 0);
}

void CardListPage::slideRows()
{
    // The saved height is used up by the slide, so a second call without clearRows in between
    // passes none.
    if (m_rows)
        m_rows->slideToViewHeight(std::exchange(m_heightBefore, std::nullopt));
}

void CardListPage::clearRows()
{
    // The height the rows took as shown, for slideRows: new rows stand at once and lay the card out afresh.
    m_heightBefore = m_rows && m_rows->isVisible() ? std::optional(m_rows->height()) : std::nullopt;
    // Direct children are the rows themselves; what is inside a row goes with it.
    for (QWidget* old : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop, so each row is hidden and taken out of the layout
        // now; otherwise it would still show and take up height beside the new rows.
        old->hide();
        m_list->boxLayout()->removeWidget(old);
        old->deleteLater();
    }
}

void CardListPage::standNow(QWidget* row)
{
    // A layout shows what joins a shown list on the next turn of the event loop; the card's height
    // slides to what the rows take now, so they stand at once.
    if (m_list->isVisible())
        row->show();
}

void CardListPage::addRow(QWidget* row, QWidget* keyTarget)
{
    m_list->addWidget(row);
    standNow(row);
    // A row without a key target is shown but stays out of the keyboard's list.
    if (keyTarget)
        m_keys->addRow(keyTarget);
}

void CardListPage::addEmptyRow(const LocalizedText& title, const LocalizedText& subtitle, const QString& name)
{
    auto* empty = new SettingsRowView(title, subtitle, false);
    empty->setObjectName(name);
    // Not given to m_keys, as there is nothing in it to move to. It is a child of the list like
    // other rows, so the next clearRows removes it.
    m_list->addWidget(empty);
    standNow(empty);
}

} // namespace tarnwick
