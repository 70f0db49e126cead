/*
 * Stores what the knock card displays, with every setter going through one helper that compares,
 * stores and then signals.
 */
#include "TarnwickApp/Presenters/KnockModel.h"

namespace tarnwick {

namespace {

// The field is written before the signal goes out, so a slot that calls the getter reads the new
// value.
template <typename T, typename Signal> void assign(KnockModel* model, T& field, const T& value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(model->*signal)();
}

} // namespace

void KnockModel::setTitle(const QString& title)
{
    assign(this, m_title, title, &KnockModel::titleChanged);
}
void KnockModel::setSubtitle(const QString& subtitle)
{
    assign(this, m_subtitle, subtitle, &KnockModel::subtitleChanged);
}
void KnockModel::setKnocks(qint64 knocks)
{
    assign(this, m_knocks, knocks, &KnockModel::knocksChanged);
}
void KnockModel::setIcon(const std::optional<KnockIcon>& icon)
{
    // Icons compare by cache key, not by pixels, so the same picture loaded anew can notify again.
    assign(this, m_icon, icon, &KnockModel::iconChanged);
}
void KnockModel::setHitAt(const QDateTime& time)
{
    // Two knocks with an equal timestamp give a single signal.
    assign(this, m_hitAt, time, &KnockModel::hitAtChanged);
}
void KnockModel::setShownAt(const QDateTime& time)
{
    assign(this, m_shownAt, time, &KnockModel::shownAtChanged);
}
void KnockModel::setVisible(bool visible)
{
    assign(this, m_visible, visible, &KnockModel::visibleChanged);
}

} // namespace tarnwick
