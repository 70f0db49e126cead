/*
 * Offers a list of entries as a segmented track and holds which one is selected. Clicks and the
 * caller's own changes both store the entry, look up its index for the track and emit the change;
 * only a click slides the plate. The track knows indexes and resolved titles, while this class
 * keeps the entries they stand for.
 */
#include "TarnwickDesign/Components/SelectorView.h"

#include "TarnwickDesign/Components/SegmentedTrack.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tarnwick {

SelectorView::SelectorView(
    std::vector<SelectorEntry> entries, std::optional<SelectorEntry> selected, QWidget* parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
    , m_selected(std::move(selected))
    , m_track(new SegmentedTrack({ trackHeight, &ThemePadding::xs, &ThemePadding::lg, &ThemePadding::xsPlus,
                                     FontStyleToken::bodyStrong, std::nullopt },
          this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_track);
    // The index fits m_entries because rebuild makes one option per entry, in the same order.
    connect(m_track, &SegmentedTrack::optionClicked, this,
        [this](int index) { select(m_entries[size_t(index)], true); });
    rebuild();
}

SelectorView* SelectorView::twoEntries(const SelectorEntry& first, const SelectorEntry& second,
    std::optional<SelectorEntry> selected, QWidget* parent)
{
    return new SelectorView({ first, second }, std::move(selected), parent);
}

// Resolves the titles afresh, which is why a language change runs it too. The selection is put
// back without a slide.
void SelectorView::rebuild()
{
    std::vector<SegmentedTrack::Option> options;
    for (const SelectorEntry& entry : m_entries)
        options.push_back({ entry.icon, entry.text.resolve() });
    m_track->setOptions(options);
    m_track->setSelectedIndex(indexOfSelection(), false);
}

// The first equal entry wins when the list holds duplicates.
std::optional<int> SelectorView::indexOfSelection() const
{
    if (!m_selected)
        return std::nullopt;
    for (int i = 0; i < int(m_entries.size()); ++i)
        if (m_entries[size_t(i)] == *m_selected)
            return i;
    return std::nullopt;
}

void SelectorView::setSelectedEntry(const std::optional<SelectorEntry>& entry)
{
    // Setting the current entry again does nothing, so a caller that answers the signal by setting
    // the same entry causes no loop.
    if (entry == m_selected)
        return;
    m_selected = entry;
    m_track->setSelectedIndex(indexOfSelection(), false);
    // Clearing the selection hides the plate but emits nothing, as there is no entry to announce.
    if (entry)
        Q_EMIT selectedEntryChanged(*entry);
}

void SelectorView::select(const SelectorEntry& entry, bool animate)
{
    if (m_selected == entry)
        return;
    m_selected = entry;
    m_track->setSelectedIndex(indexOfSelection(), animate);
    Q_EMIT selectedEntryChanged(entry);
}

void SelectorView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

} // namespace tarnwick
