#pragma once

#include "TarnwickDesign/Components/MotionValue.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace tarnwick {

// A place on a page that shows one view at a time, keyed on an identity (a session, a locker, a step).
// When the key changes, the new view comes in as the options say and the old one goes at once or fades
// out; the slot's own height moves to the new view's over the same time, so what lies below it slides
// to its new place instead of jumping. The view always stands at its full height: a slot that is
// growing or shrinking shows its top part.
class MotionSlot final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        enum class Enter
        {
            cut,
            fade,
            fadeRise,
        };
        Enter enter = Enter::fadeRise;
        bool fadeOut = false; // the view that leaves fades out; otherwise it goes at once
        double seconds = Motion::enterSeconds;
        QEasingCurve curve = Motion::enterEase();
        UnderReducedMotion reduced = UnderReducedMotion::fade;
        bool slideBelow = true;
        // Empty and still, the slot is hidden, so a layout gives it no spacing.
        bool hideWhenEmpty = false;
    };

    explicit MotionSlot(QWidget* parent = nullptr);
    MotionSlot(const Options& options, QWidget* parent = nullptr);
    ~MotionSlot() override;

    // Shows `view` (null: nothing) in place of the view shown, which is deleted. A `key` different from
    // the one shown plays the transition; the same key swaps the views at once. `backdrop` is what the
    // page shows behind the slot.
    void setView(QWidget* view, const QVariant& key, const QColor& backdrop);
    QWidget* view() const { return m_view; }
    // The view's own height changed (rows added or taken out): the slot moves from the height shown (or
    // `from`, the height it showed before the change laid it out) to the view's new one, carrying what
    // lies below along.
    void slideToViewHeight(std::optional<int> from = std::nullopt);
    QVariant key() const { return m_key; }
    // The slot's height as the layout gives it now; moving while the content below slides.
    MotionValue& heightMotion() const { return *m_height; }

private:
    int naturalHeight(int width) const;
    void holdHeight(std::optional<int> height);
    void layOutAbove();
    void hideIfEmpty();

    Options m_options;
    QPointer<QWidget> m_view;
    QVariant m_key;
    bool m_hasKey = false;
    MotionValue* m_height;
};

} // namespace tarnwick
