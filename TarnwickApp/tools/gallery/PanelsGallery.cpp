// The floating panels in the gallery: frames of each scene at fixed times, and the time-limit cards.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Presenters/TimeLimitHeadsUpModel.h"
#include "TarnwickApp/Presenters/TimeLimitTimeUpModel.h"
#include "TarnwickApp/Screens/Panels/KnockScene.h"
#include "TarnwickApp/Screens/Panels/LivePulseDot.h"
#include "TarnwickApp/Screens/Panels/LivePulseModifier.h"
#include "TarnwickApp/Screens/Panels/LockOnScene.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickApp/Screens/Panels/TimeLimitHeadsUpView.h"
#include "TarnwickApp/Screens/Panels/TimeLimitTimeUpView.h"
#include "TarnwickApp/Screens/Panels/UnlockScene.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tarnwick {
namespace {

// A still frame: a painting function over a dark desktop stand-in.
class FrameWidget final : public QWidget
{
public:
    // The function is taken by value and kept for the life of the widget, because it runs again at
    // every repaint. Whatever it captures must therefore still be valid long after the code that
    // built the frame has returned, which is why the callers here capture by value.
    explicit FrameWidget(std::function<void(QPainter&, QSizeF)> paint)
        : m_paint(std::move(paint))
    { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The backdrop goes down first and covers the whole widget; the scene is then painted over
        // it with the same painter.
        painter.fillRect(rect(), QColor(48, 52, 64));
        // The size is read at paint time, so a scene that lays itself out from it follows the
        // widget. The knock scenes ignore this argument.
        m_paint(painter, QSizeF(size()));
    }

private:
    std::function<void(QPainter&, QSizeF)> m_paint;
};

// Draws a tinted tile with a white glyph in the middle. The tile leaves 2 pixels free on each side
// (2 + 60 + 2 = 64) and the glyph 14 (14 + 36 + 14 = 64), so both stay centred only if the offsets
// and sizes change together.
QIcon appIcon(const ImageResource& image, const QColor& tint)
{
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Without this fill the area outside the rounded corners
    // would show whatever was in memory.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    painter.drawImage(QRectF(14, 14, 36, 36), ImageAssets::render(image, QSize(36, 36), Qt::white));
    // Painting has to be finished before the image is read for the pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(picture));
}

// Builds the icons afresh on each call, in the order of the table. The order matters: knock()
// takes the first one to go with the name Messages, while lockOnSample() uses the whole list.
QList<QIcon> sampleIcons()
{
    using namespace ImageResources::Icons::Apps;
    const QList<std::pair<ImageResource, QColor>> apps {
        { appMessages, QColor(52, 199, 89) },
        { appPhone, QColor(48, 176, 199) },
        { appMaps, QColor(255, 149, 0) },
        { appClock, QColor(88, 86, 214) },
        { appHealth, QColor(255, 45, 85) },
        { appWallet, QColor(30, 30, 30) },
        { appHome, QColor(255, 159, 10) },
        { appFindmy, QColor(0, 122, 255) },
    };
    QList<QIcon> icons;
    for (const auto& [image, tint] : apps)
        icons.append(appIcon(image, tint));
    return icons;
}

// Builds the text and icon for a knock card. From a count of 6 the title states the number, so
// knock(14) says 14 knocks; below that the wording is the same for each count, so knock(3) reads
// like knock(1).
KnockCardContent knock(qint64 count, bool site = false)
{
    KnockCardContent content;
    const QString name = site ? QStringLiteral("news.example") : QStringLiteral("Messages");
    content.title = count >= 6
        ? localized("Mac", "knock.title.many", "%1 knocks from %2. The lock doesn't mind.")
              .arg(QString::number(count), name)
        : localized("Mac", "knock.title.first", "%1 knocked. The door held.").arg(name);
    content.subtitle
        = localized("Mac", "knock.subtitle.timed", "Locked for another %1.").arg(formattedDuration(38));
    content.knocks = count;
    // The icon follows the same flag as the name above, so a site never appears with an app's
    // picture.
    content.icon = site ? KnockIcon::website() : KnockIcon { sampleIcons().first(), false };
    return content;
}

// Registers one knock picture, frozen at the two given times. The content is copied twice, into
// the factory and then into the paint function, because the factory can run after this call has
// returned and painting happens after the factory has returned.
void addKnock(
    GalleryRegistry& registry, const QString& name, KnockCardContent content, double t, double sinceShown)
{
    registry.add({ name, { 820, 430 },
        [content, t, sinceShown](const GalleryContext&) -> QWidget* {
            return new FrameWidget([content, t, sinceShown](QPainter& painter, QSizeF) {
                KnockScene::paint(painter, content, t, sinceShown);
            });
        },
        std::nullopt });
}

// The one flag picks the kicker, the line and isStrict together, so the wording cannot disagree
// with the strict state the scene is given.
LockOnInfo lockOnSample(bool strict)
{
    LockOnInfo info;
    info.kicker = strict ? localized("Mac", "lockOn.kicker.strict", "STRICT")
                         : localized("Mac", "lockOn.kicker", "LOCKED");
    info.title = QStringLiteral("Distractions");
    info.line = strict
        ? localized("Mac", "lockOn.line.strict", "Until %1. Only an emergency exit ends it early.")
              .arg(QStringLiteral("10:45"))
        : localized("Mac", "lockOn.line.timed", "Until %1.").arg(QStringLiteral("10:45"));
    info.icons = sampleIcons();
    info.isStrict = strict;
    return info;
}

UnlockInfo unlockSample()
{
    // The values are matched to the fields of UnlockInfo by position, so reordering that struct's
    // fields would silently swap these texts.
    return { localized("Mac", "unlock.kicker.held", "HELD"),
        localized("Mac", "unlock.title", "%1 is open").arg(QStringLiteral("Distractions")),
        localized("Mac", "unlock.line", "Locked for %1.").arg(formattedDuration(45)), true };
}

// Stacks two cards, one with ordinary text and one with text too long for it. There is no layout:
// the cards sit at y = 0 and y = 100, each 340 by 100, which adds up to the 340 by 200 the picture
// is registered with.
QWidget* headsUp(const GalleryContext&)
{
    auto* frame = new QWidget;
    auto* model = new TimeLimitHeadsUpModel(frame);
    model->setKicker(
        localized("Mac", "timeLimits.headsUp.kicker", "TIME LIMIT · %1").arg(QStringLiteral("SOCIAL MEDIA")));
    model->setLine(localized("Mac", "timeLimits.headsUp.line", "%1 left today.").arg(formattedDuration(5)));
    auto* view = new TimeLimitHeadsUpView(*model, frame);
    view->setGeometry(0, 0, 340, 100);
    // Each card needs a model of its own, since the two show different text. The models and views
    // are children of the frame and are deleted with it.
    auto* longModel = new TimeLimitHeadsUpModel(frame);
    longModel->setKicker(localized("Mac", "timeLimits.headsUp.kicker", "TIME LIMIT · %1")
                             .arg(QStringLiteral("MAXIMILIANA'S VERY LONG GROUP OF APPS")));
    longModel->setLine(
        QStringLiteral("A heads-up line long enough that it needs more than the two lines the card "
                       "allows, so it is cut after the second"));
    auto* longView = new TimeLimitHeadsUpView(*longModel, frame);
    longView->setGeometry(0, 100, 340, 100);
    // A plain child widget does not paint its palette's background unless this is on. The palette
    // made from a single colour uses that colour for the window background too.
    frame->setAutoFillBackground(true);
    frame->setPalette(QPalette(QColor(48, 52, 64)));
    return frame;
}

// The two flags are independent: strict picks the line and the card's strict state, longTitle only
// the group name. The registered pictures pair soft with the short name and strict with the long
// one.
QWidget* timeUp(bool strict, bool longTitle)
{
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    frame->setPalette(QPalette(QColor(48, 52, 64)));
    auto* model = new TimeLimitTimeUpModel(frame);
    TimeUpCard card;
    const QString group = longTitle ? QStringLiteral("Maximiliana Fernández-Castellanos de la Peña's games")
                                    : QStringLiteral("Social media");
    card.title = localized("Mac", "timeLimits.card.title", "Time's up for %1").arg(group);
    card.isStrict = strict;
    card.line = strict
        ? localized("Mac", "timeLimits.card.line.strict", "You've used today's %1. It opens again tomorrow.")
              .arg(formattedDuration(60))
        : localized("Mac", "timeLimits.card.line.soft",
            "You've used today's %1. Take 5 more minutes, or leave it for today.")
              .arg(formattedDuration(60));
    // The card is handed over whole, after its last field is set and before the view is made, so
    // the view starts with finished content.
    model->setCard(card);
    auto* view = new TimeLimitTimeUpView(*model, frame);
    // Set by hand, so it has to agree with the 560 by 280 the time-up pictures are registered
    // with.
    view->setGeometry(0, 0, 560, 280);
    return frame;
}

// Live dots caught at fixed moments of their breath (0, 0.45, 0.9 and 1.35 s) and one that is not live:
// each has a clock of its own, moved on once the dots have come on screen (children are shown before
// their parent).
class LivePulseRow final : public QWidget
{
public:
    LivePulseRow()
    {
        auto* row = new QHBoxLayout(this);
        row->setSpacing(24);
        for (double phase : phases) {
            // The clocks sit behind unique_ptr so that their addresses stay put when the vector
            // grows; each dot is given a reference to its clock.
            auto& clock = m_clocks.emplace_back(std::make_unique<ManualClock>());
            // The gallery stills every animation; these dots are caught mid-breath on purpose.
            auto* dot = new LivePulseDot(
                *clock, [] { return false; }, this);
            dot->setFixedSize(16, 16);
            row->addWidget(dot);
            m_dots.push_back(dot);
            if (phase < 0)
                dot->setLive(false);
        }
        // Keeps the dots together at the left. They take 5 × 16 + 4 × 24 = 176 pixels plus the
        // layout's margins, inside the registered width of 220.
        row->addStretch();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        for (std::size_t i = 0; i < m_dots.size(); ++i) {
            // A phase of -1 becomes 0 here, so the clock of the dot that is not live does not
            // move.
            m_clocks[i]->advance(std::max(0.0, phases[i]));
            // The pulse is refreshed after its clock has moved, so that it takes up the new time.
            m_dots[i]->pulse().refresh();
        }
        QWidget::showEvent(event);
    }

private:
    // Seconds into the breath; a negative phase is a dot that is not live.
    static constexpr std::array<double, 5> phases { 0.0, 0.45, 0.9, 1.35, -1.0 };
    // Entry i here, in m_dots and in phases belongs to the same dot. The constructor adds one
    // clock and one dot per phase, which keeps the indexes in step.
    std::vector<std::unique_ptr<ManualClock>> m_clocks;
    // Not owned through this list: the dots are children of the row.
    std::vector<LivePulseDot*> m_dots;
};

} // namespace

// The knock cards passed to addKnock are built right here, during registration, while the other
// pictures make their content when their factory runs or when they paint.
void registerPanelsGallery(GalleryRegistry& registry)
{
    addKnock(registry, QStringLiteral("panels-knock-pop-in"), knock(1), 0.06, 0.06);
    addKnock(registry, QStringLiteral("panels-knock-strike"), knock(3), 0.2, 0.2);
    addKnock(registry, QStringLiteral("panels-knock-settled"), knock(3), 0.9, 3.0);
    // The only count here above the limit of 6, so the only card with the title that states a
    // number.
    addKnock(registry, QStringLiteral("panels-knock-many"), knock(14), 0.3, 5.0);
    addKnock(registry, QStringLiteral("panels-knock-site"), knock(2, true), 0.12, 2.0);
    // A browser blocked whole for its private windows: the longest subtitle the panel shows.
    KnockCardContent privateWindow = knock(1);
    // Starts from an ordinary first knock and replaces both texts; the count and the icon stay as
    // knock() set them.
    privateWindow.title
        = localized("Mac", "knock.title.first", "%1 knocked. The door held.").arg(QStringLiteral("Firefox"));
    privateWindow.subtitle = localized("Mac", "knock.subtitle.privateWindow",
        "Tarnwick cannot see into its private windows, so it stays blocked while one is open.");
    addKnock(registry, QStringLiteral("panels-knock-private-window"), privateWindow, 0.9, 3.0);
    // This card is built inside the paint function, so its text is looked up when the picture is
    // painted, not at registration. The entry also names a language, where the other direct
    // entries pass none.
    registry.add({ QStringLiteral("panels-knock-still"), { 820, 430 },
        [](const GalleryContext&) -> QWidget* {
            return new FrameWidget(
                [](QPainter& painter, QSizeF) { KnockScene::paintStill(painter, knock(4)); });
        },
        AppLanguage::esLatin });

    // Ten pictures, five moments in two versions. The name carries the time in hundredths of a
    // second, so 1.35 in the strict version gives panels-lock-on-135-strict.
    for (double t : { 0.5, 1.0, 1.35, 2.0, 2.7 }) {
        for (bool strict : { false, true }) {
            const QString name
                = QStringLiteral("panels-lock-on-%1%2")
                      .arg(QString::number(int(t * 100)), strict ? QStringLiteral("-strict") : QString());
            registry.add({ name, { 960, 600 },
                [t, strict](const GalleryContext&) -> QWidget* {
                    return new FrameWidget([t, strict](QPainter& painter, QSizeF size) {
                        // The point is measured from the right edge: at the registered width of
                        // 960 it is (840, 12).
                        LockOnScene::paint(
                            painter, lockOnSample(strict), t, size, QPointF(size.width() - 120, 12));
                    });
                },
                std::nullopt });
        }
    }
    // Named like the lock-on frames, so 0.2 gives panels-unlock-20. The time is captured by value
    // because the loop variable is gone by the time the frame paints.
    for (double t : { 0.2, 0.6, 1.2, 1.8 }) {
        registry.add({ QStringLiteral("panels-unlock-%1").arg(int(t * 100)), { 960, 600 },
            [t](const GalleryContext&) -> QWidget* {
                return new FrameWidget([t](QPainter& painter, QSizeF size) {
                    UnlockScene::paint(painter, unlockSample(), t, size);
                });
            },
            std::nullopt });
    }
    registry.add({ QStringLiteral("panels-live-pulse"), { 220, 40 },
        [](const GalleryContext&) -> QWidget* { return new LivePulseRow; }, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("panels-heads-up"), { 340, 200 }, headsUp);
    gallery::addWithSpanish(registry, QStringLiteral("panels-time-up-soft"), { 560, 280 },
        [](const GalleryContext&) { return timeUp(false, false); });
    gallery::addWithSpanish(registry, QStringLiteral("panels-time-up-strict"), { 560, 280 },
        [](const GalleryContext&) { return timeUp(true, true); });
}

} // namespace tarnwick
