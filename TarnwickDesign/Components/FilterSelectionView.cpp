/*
 * Builds a row of filter chips and keeps a single selection for it. Clicks and setSelectedKey()
 * both go through choose(), which stores the key, updates the chips through sync() and emits
 * selectedKeyChanged when the key really differs. rebuild() replaces the whole row, at
 * construction and again on a change of language, so the selection lives in m_selected and the
 * chips only mirror it.
 */
#include "TarnwickDesign/Components/FilterSelectionView.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/FilterSelectionButton.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>

namespace tarnwick {

FilterSelectionView::FilterSelectionView(
    std::vector<Item> items, std::optional<QString> selectedKey, QWidget* parent)
    : QScrollArea(parent)
    , m_items(std::move(items))
    , m_selected(std::move(selectedKey))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    rebuild();
}

void FilterSelectionView::rebuild()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* layout = new QHBoxLayout(row);
    const int pad = qRound(theme.padding.xxs);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(qRound(theme.spacing.xs));
    m_chips.clear();

    auto* all = new FilterSelectionButton(localized("Design", "filter.all", "All"), false, row);
    all->setObjectName(ComponentIds::filterAllChip);
    connect(all, &QAbstractButton::clicked, this, [this] { choose(std::nullopt); });
    layout->addWidget(all, 0, Qt::AlignVCenter);
    m_chips.push_back(all);
    for (const Item& item : m_items) {
        auto* chip = new FilterSelectionButton(item.title, false, row);
        chip->setObjectName(ComponentIds::filterChip(item.filterKey));
        const QString key = item.filterKey;
        connect(chip, &QAbstractButton::clicked, this, [this, key] { choose(key); });
        layout->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips.push_back(chip);
    }
    layout->addStretch(1);
    // The scroll area takes ownership of the new row and deletes the previous one together with
    // its chips, so m_chips must already hold only the new ones.
    setWidget(row);
    sync();
    // One row of chips, never more: the height is the row's own.
    setFixedHeight(row->sizeHint().height());
}

void FilterSelectionView::sync()
{
    // Chip 0 is "All", so item i belongs to chip i + 1: with two items, the second is chip 2. A
    // key that matches no item leaves every chip unselected.
    m_chips.front()->setSelected(!m_selected);
    for (size_t i = 0; i < m_items.size(); ++i)
        m_chips[i + 1]->setSelected(m_selected && *m_selected == m_items[i].filterKey);
}

void FilterSelectionView::choose(const std::optional<QString>& key)
{
    // Choosing the current key emits nothing, so a slot may pass the signal's value back to
    // setSelectedKey() without starting a loop.
    if (key == m_selected) {
        sync();
        return;
    }
    // Stored before the signal, so that slots reading selectedKey() already see the new key.
    m_selected = key;
    sync();
    Q_EMIT selectedKeyChanged(key);
}

void FilterSelectionView::setSelectedKey(const std::optional<QString>& key)
{
    choose(key);
}

QSize FilterSelectionView::sizeHint() const
{
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return { content.width(), content.height() };
}

void FilterSelectionView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Items without a retitle function keep the title they have.
        for (Item& item : m_items)
            if (item.retitle)
                item.title = item.retitle();
        rebuild();
    }
    QScrollArea::changeEvent(event);
}

} // namespace tarnwick
