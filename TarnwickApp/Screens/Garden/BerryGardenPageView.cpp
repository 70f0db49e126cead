#include "TarnwickApp/Screens/Garden/BerryGardenPageView.h"

#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Screens/Garden/BerriesIds.h"
#include "TarnwickApp/Screens/Garden/BerryGardenCanvas.h"
#include "TarnwickApp/Screens/Garden/BerryMotion.h"
#include "TarnwickApp/Screens/Garden/BerryPieces.h"
#include "TarnwickApp/Screens/Garden/BerrySectionViews.h"
#include "TarnwickApp/Screens/Garden/GardenCardView.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Theme.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QResizeEvent>
#include <QSignalBlocker>

namespace tarnwick {

namespace {

SelectorEntry berrySectionEntry(BerrySection section)
{
    return { int(section), std::nullopt, berrySectionTitle(section) };
}

std::vector<SelectorEntry> berrySectionEntries()
{
    std::vector<SelectorEntry> entries;
    for (BerrySection section : allBerrySections())
        entries.push_back(berrySectionEntry(section));
    return entries;
}

} // namespace

BerryGardenPageView::BerryGardenPageView(BerryGardenViewModel& viewModel,
    std::unique_ptr<BerryGardenController> controller, const Clock& clock, TimerFactory& timers,
    QWidget* parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
    , m_controller(std::move(controller))
    , m_clock(clock)
    , m_timers(timers)
    , m_motion(new BerryMotion(clock, timers, this))
{
    setObjectName(berriesids::page);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    auto* holder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xxxl));
    m_column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, holder);
    holderLayout->addWidget(m_column, 0, Qt::AlignTop);
    holderLayout->addStretch();
    setWidget(holder);

    // Header: a sprig and the bush's stage.
    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
    header->addWidget(new BerryCluster(28));
    m_stage = makeBerryChip(QString(), false);
    m_stage->setObjectName(berriesids::stageChip);
    header->addWidget(m_stage);
    header->addStretch();
    m_column->addWidget(header);

    // The garden, with the growth banner over its top edge.
    m_gardenFrame = new QWidget;
    // The garden keeps its shape: its height follows the width it is measured at, before it is laid
    // out, so the page below it is not placed for the previous width.
    QSizePolicy gardenPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gardenPolicy.setHeightForWidth(true);
    m_gardenFrame->setSizePolicy(gardenPolicy);
    auto* frameLayout = new QVBoxLayout(m_gardenFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new BerryGardenCanvas(*m_controller, clock, timers);
    m_canvas->setInteractive(true);
    m_canvas->setFramed(true);
    frameLayout->addWidget(m_canvas);
    m_gardenFrame->installEventFilter(this);
    m_banner = new BerryGrowthBanner(m_gardenFrame);
    m_banner->setObjectName(berriesids::banner);
    m_banner->setMotion(m_motion);
    m_column->addWidget(m_gardenFrame);

    // Totals: headline, hint and "Pick all" beside the two totals (below them on a narrow page), then
    // the next visitor.
    auto* totals = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    m_totalsRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg);
    m_totalsRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_textsAndButton = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg);
    m_textsAndButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* lines = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
    m_headline
        = new ThemedLabel(QString(), FontStyleToken::bodyStrong, std::nullopt, ThemedLabel::Lines::wrap);
    m_headline->setObjectName(berriesids::headline);
    m_hint = new ThemedLabel(QString(), FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap);
    m_hint->setObjectName(berriesids::hint);
    QSizePolicy wrapped(QSizePolicy::Expanding, QSizePolicy::Preferred);
    wrapped.setHeightForWidth(true);
    m_headline->setSizePolicy(wrapped);
    m_hint->setSizePolicy(wrapped);
    lines->addWidget(m_headline);
    lines->addWidget(m_hint);
    // The texts take the room left by the button and the totals, wrapping on a narrow page.
    lines->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lines->setMinimumWidth(120);
    m_textsAndButton->addWidget(lines, 1);
    m_pickAll = new ButtonView(LocalizedText { "Mac", "berries.pickAll", "Pick all" },
        { ThemeButtonVariant::secondary, ThemeButtonSize::s, ThemeButtonRole::regular });
    m_pickAll->setObjectName(berriesids::pickAll);
    m_pickAll->setToolTip(localized("Mac", "berries.pickAll.help", "Picks every ripe berry, left to right"));
    m_textsAndButton->addWidget(m_pickAll);
    m_picked = new BerryTotalView(QString(), { "Mac", "berries.total.picked", "berries picked" });
    m_picked->setObjectName(berriesids::pickedTotal);
    m_picked->setMotion(m_motion);
    m_weight = new BerryTotalView(QString(), { "Mac", "berries.total.weight", "total weight" });
    m_weight->setObjectName(berriesids::weightTotal);
    m_weight->setMotion(m_motion);
    m_figures = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg);
    m_figures->addWidget(m_picked);
    m_figures->addWidget(m_weight);
    m_totalsRow->addWidget(m_textsAndButton, 1);
    m_totalsRow->addWidget(m_figures);
    totals->addWidget(m_totalsRow);
    totals->addWidget(new DividerView(DividerVariant::secondary));
    m_next = new BerryNextVisitor(viewModel.state().nextVisitor);
    m_next->setObjectName(berriesids::nextVisitor);
    m_next->setMotion(m_motion);
    totals->addWidget(m_next);
    auto* totalsCard = makeBerryCard(totals, &ThemePadding::md);
    totals->setContentsMargins(qRound(ThemePadding::standard().lg - ThemePadding::standard().md), 0,
        qRound(ThemePadding::standard().lg - ThemePadding::standard().md), 0);
    m_column->addWidget(totalsCard);

    // The chooser: a menu on a narrow page, a selector otherwise.
    m_menu = new QComboBox;
    m_menu->setObjectName(berriesids::sectionMenu);
    m_menu->setAccessibleName(localized("Mac", "berries.section.label", "Section"));
    for (BerrySection section : allBerrySections())
        m_menu->addItem(berrySectionTitle(section).resolve(), int(section));
    m_menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_column->addWidget(m_menu);
    m_selector = new SelectorView(berrySectionEntries(), berrySectionEntry(viewModel.state().section));
    m_selector->setObjectName(berriesids::sectionSelector);
    m_selector->setMaximumWidth(640);
    m_selectorRow = new QWidget;
    m_selectorRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* selectorLayout = new QHBoxLayout(m_selectorRow);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    selectorLayout->addWidget(m_selector, 1, Qt::AlignHCenter);
    m_column->addWidget(m_selectorRow);

    m_sectionArea = new QWidget;
    m_sectionArea->setObjectName(berriesids::sectionArea);
    m_sectionArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* areaLayout = new QVBoxLayout(m_sectionArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_sectionArea);

    auto* finePrint = new ThemedLabel(LocalizedText { "Mac", "berries.finePrint",
                                          "Just for fun. Berries never turn into anything else, and nothing "
                                          "else counts them." },
        FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
    finePrint->setObjectName(berriesids::finePrint);
    QSizePolicy wrapping(QSizePolicy::Expanding, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    finePrint->setSizePolicy(wrapping);

    m_column->addWidget(finePrint);
    // Height the stack's hints overstate (the garden keeps its aspect) collects below the fine print.
    m_column->addStretch(1);

    connect(m_pickAll, &QAbstractButton::clicked, this, [this] { m_viewModel.pickAll(*m_controller); });
    connect(m_selector, &SelectorView::selectedEntryChanged, this, [this](const SelectorEntry& entry) {
        m_viewModel.setSection(berrySectionFromRaw(entry.id).value_or(BerrySection::growth));
    });
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        m_viewModel.setSection(
            berrySectionFromRaw(m_menu->itemData(index).toInt()).value_or(BerrySection::growth));
    });
    connect(&m_viewModel, &BerryGardenViewModel::stateChanged, this, [this] { render(m_viewModel.state()); });
    connect(
        m_controller.get(), &BerryGardenController::busyChanged, this, &BerryGardenPageView::updatePickAll);
    connect(
        m_controller.get(), &BerryGardenController::bannerChanged, this, &BerryGardenPageView::updateBanner);
    connect(m_controller.get(), &BerryGardenController::cardChanged, this, &BerryGardenPageView::updateCard);
    connect(&MotionPreference::instance(), &MotionPreference::reducedMotionChanged, m_controller.get(),
        &BerryGardenController::setReduceMotion);
    render(m_viewModel.state());
    updateChooser();
}

BerryGardenPageView::~BerryGardenPageView()
{
    // The card and the canvas refer to the controller: they go first.
    delete m_card;
    delete takeWidget();
}

void BerryGardenPageView::render(const BerryGardenViewModel::State& state)
{
    // The section is rebuilt whenever anything it shows may differ: the bush, the section, the language.
    const bool sectionChanged = !m_shown || m_shown->section != state.section || m_shown->bush != state.bush
        || m_shown->headline != state.headline;
    m_stage->setText(state.stageName);
    m_canvas->setGarden(
        GardenModel::make(state.bush, m_viewModel.now(), state.showsAllVisitors, m_viewModel.calendar()));
    m_headline->setSource(state.headline);
    m_hint->setSource(state.ripeHint);
    m_picked->setValue(state.pickedValue);
    m_weight->setValue(state.weightValue);
    m_next->setLine(state.nextVisitor);
    {
        const QSignalBlocker blockMenu(m_menu);
        const QSignalBlocker blockSelector(m_selector);
        m_menu->setCurrentIndex(int(state.section));
        m_selector->setSelectedEntry(berrySectionEntry(state.section));
    }
    m_shown = state;
    updatePickAll();
    if (sectionChanged)
        renderSection(state);
}

void BerryGardenPageView::renderSection(const BerryGardenViewModel::State& state)
{
    // A bar of the same section made anew springs on from where the old one stood.
    QHash<QString, double> shownBars;
    if (m_section) {
        for (const GrowBar* bar : m_section->findChildren<GrowBar*>()) {
            if (!bar->objectName().isEmpty())
                shownBars.insert(bar->objectName(), bar->shownFraction());
        }
        m_section->hide();
        m_section->deleteLater();
    }
    const QDateTime now = m_viewModel.now();
    const UserCalendar calendar = m_viewModel.calendar();
    switch (state.section) {
    case BerrySection::growth:
        m_section = makeBerryGrowthSection(berrypage::growth(state.bush, now, calendar), m_motion);
        break;
    case BerrySection::visitors:
        m_section = makeBerryVisitorsSection(berrypage::visitors(state.bush), m_motion);
        break;
    case BerrySection::book:
        m_section = makeBerryBookSection(berrypage::book(state.bush), m_motion);
        break;
    case BerrySection::shelf:
        m_section = new BerryShelfSection(berrypage::shelf(state.bush, now, calendar), m_clock);
        break;
    }
    m_sectionArea->layout()->addWidget(m_section);
    for (GrowBar* bar : m_section->findChildren<GrowBar*>()) {
        if (const auto shown = shownBars.constFind(bar->objectName()); shown != shownBars.cend())
            bar->springFrom(*shown);
    }
}

void BerryGardenPageView::updatePickAll()
{
    m_pickAll->setVisible(m_shown && m_shown->offersPickAll);
    m_pickAll->setEnabled(!m_controller->busy());
    updateTotalsRow(viewport()->width());
}

void BerryGardenPageView::updateTotalsRow(int pageWidth)
{
    // The totals go below the texts where, beside them, they would hold the page wider than it is. The
    // card's own insets are the page padding on either side.
    const int gap = m_totalsRow->boxLayout()->spacing();
    const int besideWidth = 2 * qRound(ThemePadding::standard().lg)
        + m_textsAndButton->minimumSizeHint().width() + gap + m_figures->minimumSizeHint().width();
    const bool below = isVisible() && pageWidth < besideWidth;
    QBoxLayout* layout = m_totalsRow->boxLayout();
    const QBoxLayout::Direction direction = below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (layout->direction() == direction)
        return;
    layout->setDirection(direction);
    layout->setAlignment(m_figures, below ? Qt::AlignRight : Qt::AlignVCenter);
}

void BerryGardenPageView::updateChooser()
{
    // The page's own width: the selector's least width must not hold the page wider than it is.
    const bool menu = berrypage::chooserIsMenu(isVisible() ? viewport()->width() : 0);
    m_menu->setVisible(menu);
    m_selectorRow->setVisible(!menu);
}

void BerryGardenPageView::updateBanner()
{
    placeOverlays();
    m_banner->setText(m_controller->banner());
}

void BerryGardenPageView::updateCard()
{
    // The card fades and shrinks away, and goes once its click is over; off screen it goes at once.
    if (m_card) {
        m_card->leave();
        m_card = nullptr;
    }
    const std::optional<GardenCard>& card = m_controller->card();
    if (!card)
        return;
    m_card = new GardenCardView(*card, m_clock, m_timers, m_controller->reduceMotion(), this);
    connect(m_card, &GardenCardView::closeRequested, m_controller.get(), &BerryGardenController::closeCard);
    placeOverlays();
    m_card->show();
    m_card->raise();
    m_card->setFocus();
}

void BerryGardenPageView::placeOverlays()
{
    if (m_card)
        m_card->setGeometry(rect());
    m_banner->place(m_gardenFrame->width(), qRound(ThemePadding::standard().md));
}

bool BerryGardenPageView::focusNextPrevChild(bool next)
{
    // "Pick all" turns itself off while the berries fly and hands its focus on; the page stays on the
    // garden rather than scrolling to wherever the focus lands.
    if (const QWidget* from = focusWidget(); from && !from->isEnabled())
        return QWidget::focusNextPrevChild(next);
    return QScrollArea::focusNextPrevChild(next);
}

void BerryGardenPageView::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        for (int i = 0; i < m_menu->count(); ++i) {
            if (const std::optional<BerrySection> section = berrySectionFromRaw(m_menu->itemData(i).toInt()))
                m_menu->setItemText(i, berrySectionTitle(*section).resolve());
        }
        m_menu->setAccessibleName(localized("Mac", "berries.section.label", "Section"));
        m_pickAll->setToolTip(
            localized("Mac", "berries.pickAll.help", "Picks every ripe berry, left to right"));
    }
}

void BerryGardenPageView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    updateChooser();
    updateTotalsRow(viewport()->width());
    updateOnScreen();
    // A window restored from the task bar shows the garden as it was left: nothing was closed.
    if (event->spontaneous())
        return;
    m_controller->setReduceMotion(MotionPreference::instance().reducedMotion());
    m_controller->setClosed(false);
    m_controller->welcomeVisitors(0.6);
}

void BerryGardenPageView::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    // A minimised window hides the page by itself, while the page still counts as visible: only the
    // frames stop, and a card that is up stays up. Leaving the page closes the garden.
    m_motion->setOnScreen(false);
    if (!event->spontaneous())
        m_controller->close();
}

void BerryGardenPageView::updateOnScreen()
{
    const QWidget* top = window();
    m_motion->setOnScreen(isVisible() && top && top->isVisible() && !top->isMinimized());
}

void BerryGardenPageView::resizeEvent(QResizeEvent* event)
{
    // Before the scroll area fits the page to the new width, so that it fits it to the new arrangement.
    updateTotalsRow(event->size().width() - 2 * frameWidth());
    QScrollArea::resizeEvent(event);
    updateChooser();
    placeOverlays();
}

bool BerryGardenPageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gardenFrame && event->type() == QEvent::Resize)
        placeOverlays();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace tarnwick
