/*
 * Lays out the settings page as a list of sections beside a scrolling detail, or with the list
 * above the detail when the page is narrow. A click on a row only calls select on the view model;
 * the page changes when stateChanged reaches render, which updates the rows and header and calls
 * showSection if the section differs. showSection deletes the old section's widget and asks the
 * matching route in m_sections for a new one. resizeEvent moves the one list widget between the
 * two layouts, and a palette change sets the margins and spacing again from the theme.
 */
#include "TarnwickApp/Screens/Settings/SettingsPageView.h"

#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Settings/SettingsSectionRowView.h"
#include "TarnwickApp/Screens/Shell/ShellImageResource.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarnwick {

SettingsPageView::SettingsPageView(SettingsPageViewModel& viewModel, SectionRoutes sections, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_sections(std::move(sections))
{
    setObjectName(SettingsIds::page);
    auto* layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // The list: one row per section, a divider under all but the last, starting under the row's text.
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 2, 0, 2);
    rowsLayout->setSpacing(0);
    const auto& all = viewModel.state().rows;
    // Rows are made only here, from the state at construction; later renders update these rows and
    // add none.
    for (int i = 0; i < all.size(); ++i) {
        auto* row = new SettingsSectionRowView(all[i], rows);
        // Copied for the lambda, which runs on a click, long after this loop and its index are
        // gone.
        const SettingsSection section = all[i].section;
        connect(row, &SettingsSectionRowView::clicked, &viewModel,
            [&viewModel, section] { viewModel.select(section); });
        m_rows[section] = row;
        rowsLayout->addWidget(row);
        // With four sections the dividers follow rows 0, 1 and 2.
        if (i + 1 < all.size()) {
            auto* divider = new QWidget(rows);
            auto* dividerLayout = new QHBoxLayout(divider);
            dividerLayout->setContentsMargins(dividerInset, 0, 0, 0);
            dividerLayout->addWidget(new DividerView(DividerVariant::regular, divider));
            rowsLayout->addWidget(divider);
        }
    }
    auto* card = new CardView(rows, {}, &ThemePadding::xxs, this);
    m_list = card;
    card->setObjectName(SettingsIds::sectionList);
    card->setFixedWidth(listWidth);
    layout->addWidget(card, 0, Qt::AlignTop);

    // The detail: the header and the section, scrolling without bars.
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_holderLayout = holderLayout;
    m_detail = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, holder);
    m_detail->setObjectName(SettingsIds::detail);
    m_detail->setMaximumWidth(detailMaxWidth);
    m_detail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    holderLayout->addWidget(m_detail);
    // Takes up the spare height, so a short section stays at the top and isn't spread over the
    // viewport.
    holderLayout->addStretch(1);

    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, m_detail);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_headerIconHolder = new QWidget(header);
    new QHBoxLayout(m_headerIconHolder);
    m_headerIconHolder->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_headerIconHolder);
    auto* headerTexts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, header);
    m_title = new ThemedLabel(QString(), FontStyleToken::titleScreen, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, headerTexts);
    m_title->setObjectName(SettingsIds::headerTitle);
    m_blurb = new ThemedLabel(QString(), FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, headerTexts);
    m_blurb->setObjectName(SettingsIds::headerBlurb);
    headerTexts->addWidget(m_title);
    headerTexts->addWidget(m_blurb);
    header->addWidget(headerTexts, 1);
    m_detail->addWidget(header);

    m_scroll = new QScrollArea(this);
    // Makes the holder follow the viewport's width, so the header's texts wrap to it; with both
    // bars off, nothing would hint at content to the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(holder);
    layout->addWidget(m_scroll, 1);

    connect(&viewModel, &SettingsPageViewModel::stateChanged, this, &SettingsPageView::render);
    // Needs m_holderLayout and m_detail, so it can't run earlier. The render after it needs
    // m_scroll as well, because it shows the first section.
    applyTheme();
    render(viewModel.state());
}

void SettingsPageView::render(const SettingsPageViewModel::State& state)
{
    for (const SettingsPageViewModel::Row& row : state.rows) {
        // A row in the state that has no widget here is skipped.
        if (auto it = m_rows.find(row.section); it != m_rows.end())
            it->second->render(row);
    }
    m_title->setSource(state.title);
    m_blurb->setSource(state.blurb);
    // m_shownSection is empty at first, so the first render always shows a section. Later, a state
    // with the same section leaves its widget in place.
    if (m_shownSection != state.section)
        showSection(state.section);
}

// Swaps the header icon and the section widget, then scrolls. When stacked, it asks for the point
// one viewport height below the top of the detail: scrolled to the top, with the detail at y 400
// and a viewport 600 high, it asks for y 999, which moves the view down by about 400 if the
// content is long enough.
void SettingsPageView::showSection(SettingsSection section)
{
    // Must be read before the next line fills m_shownSection; it turns off the entrance and the
    // scroll to the detail for the page's first section.
    const bool first = !m_shownSection.has_value();
    m_shownSection = section;
    while (QLayoutItem* item = m_headerIconHolder->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_headerIconHolder->layout()->addWidget(new ThemeIconView(
        shellImageResource(icon(section)), &ThemeIconSizes::xl, std::nullopt, m_headerIconHolder));
    // The old section goes at once; the new one is made by its route.
    delete m_sectionView;
    // If the new section has no route, nothing else sets the pointer, and the next call would
    // delete the same widget again.
    m_sectionView = nullptr;
    // A missing or empty route leaves the header with nothing under it.
    if (auto it = m_sections.find(section); it != m_sections.end() && it->second) {
        m_sectionView = it->second(m_detail);
        m_sectionView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_detail->addWidget(m_sectionView);
        // A section the user picks rises into place; the first one simply shows with the page.
        if (!first) {
            // Shown and laid out at once, so the section has its place and size before the
            // transition starts.
            m_sectionView->show();
            m_detail->layout()->activate();
            SnapshotTransition::enter(
                m_sectionView, ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)));
        }
    }
    // Stacked under the list, a chosen section is brought up to the top.
    if (m_stacked && !first)
        m_scroll->ensureVisible(0, m_detail->y() + m_scroll->viewport()->height() - 1, 0, 0);
    else
        m_scroll->ensureVisible(0, 0);
}

void SettingsPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setStacked(width() < stackedBelow);
}

void SettingsPageView::setStacked(bool stacked)
{
    // Resize events come in long runs while the user drags; the widgets move only when the width
    // crosses stackedBelow.
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    // Too narrow for the list beside the section: the list goes above it and scrolls with it.
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (stacked) {
        row->removeWidget(m_list);
        // setFixedWidth had set both the least and the greatest width, so both are released to let
        // the list fill the column.
        m_list->setMinimumWidth(0);
        m_list->setMaximumWidth(QWIDGETSIZE_MAX);
        m_holderLayout->insertWidget(0, m_list);
    } else {
        m_holderLayout->removeWidget(m_list);
        // Puts back the width limits released for the stacked layout, so the list returns to its
        // column width.
        m_list->setFixedWidth(listWidth);
        row->insertWidget(0, m_list, 0, Qt::AlignTop);
    }
}

void SettingsPageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

// Rounds the theme's sizes, as Qt's layouts take whole pixels. The same spacing goes to the row
// and to the holder, so the gap between list and detail is equal side by side and stacked.
void SettingsPageView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.padding.md);
    layout()->setContentsMargins(pad, pad, pad, pad);
    // The cast relies on the constructor having installed a QHBoxLayout; another kind of layout
    // there would need this and setStacked changed too.
    static_cast<QHBoxLayout*>(layout())->setSpacing(qRound(theme.spacing.xl));
    m_holderLayout->setSpacing(qRound(theme.spacing.xl));
    m_detail->setContentsMargins(0, 0, 0, qRound(theme.padding.xxxl));
}

} // namespace tarnwick
