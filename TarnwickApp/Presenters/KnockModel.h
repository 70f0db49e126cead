#pragma once

#include <QDateTime>
#include <QIcon>
#include <QObject>
#include <QString>
#include <optional>

namespace tarnwick {

// The picture that flies into the knock card: the knocked app's icon, or the globe for a website.
struct KnockIcon
{
    QIcon app; // null for a website
    bool globe = false;

    static KnockIcon website() { return { QIcon(), true }; }
    bool operator==(const KnockIcon& other) const
    {
        return globe == other.globe && app.cacheKey() == other.app.cacheKey();
    }
};

// What the knock panel shows. Main thread; each setter notifies only on a real change.
class KnockModel final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QString& title() const { return m_title; }
    const QString& subtitle() const { return m_subtitle; }
    qint64 knocks() const { return m_knocks; }
    const std::optional<KnockIcon>& icon() const { return m_icon; }
    // When the latest knock was shown; invalid before the first.
    const QDateTime& hitAt() const { return m_hitAt; }
    // When the current appearance of the panel began; invalid before the first.
    const QDateTime& shownAt() const { return m_shownAt; }
    // From a show until the fade-out completes.
    bool isVisible() const { return m_visible; }

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setKnocks(qint64 knocks);
    void setIcon(const std::optional<KnockIcon>& icon);
    void setHitAt(const QDateTime& time);
    void setShownAt(const QDateTime& time);
    void setVisible(bool visible);

Q_SIGNALS:
    void titleChanged();
    void subtitleChanged();
    void knocksChanged();
    void iconChanged();
    void hitAtChanged();
    void shownAtChanged();
    void visibleChanged();

private:
    QString m_title;
    QString m_subtitle;
    qint64 m_knocks = 0;
    std::optional<KnockIcon> m_icon;
    QDateTime m_hitAt;
    QDateTime m_shownAt;
    bool m_visible = false;
};

} // namespace tarnwick
