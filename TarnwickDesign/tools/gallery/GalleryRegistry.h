#pragma once

#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Clock.h"

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarnwick {

class RemoteImageLoader;

// What an entry's builder gets: a clock stopped at a fixed time, timers that never fire on their own
// and an image loader that reaches no network, so every picture is the same on every run.
struct GalleryContext
{
    const ManualClock& clock;
    ManualTimerFactory& timers;
    RemoteImageLoader& images;
};

// One picture of the gallery: a widget built with sample data, drawn at `size` (or at its size hint when
// `size` is empty) on the canvas colour.
struct GalleryEntry
{
    QString name; // file-name safe: letters, digits and '-'
    QSize size;
    std::function<QWidget*(const GalleryContext&)> build;
    std::optional<AppLanguage> language; // built and drawn in this language (English otherwise)
};

// The entries the gallery can draw. Each screen target provides a registration function
// `void <name>(tarnwick::GalleryRegistry&)` and announces it with tarnwick_gallery_registration() in
// its CMakeLists; the gallery program calls them all.
class GalleryRegistry
{
public:
    // A second entry with the same name is refused (returns false).
    bool add(GalleryEntry entry);
    const std::vector<GalleryEntry>& entries() const { return m_entries; }
    const GalleryEntry* find(const QString& name) const;

private:
    std::vector<GalleryEntry> m_entries;
};

// The design module's own components.
void registerDesignGallery(GalleryRegistry& registry);

} // namespace tarnwick
