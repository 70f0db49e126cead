#include "TarnwickApp/Screens/Onboarding/OnboardingView.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingComponents.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingIds.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingPickerBody.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/PlaceMotion.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr int kColumnWidth = 560;
constexpr int kBandHeight = 96;
constexpr int kHeroButtonWidth = 300;
constexpr int kStepPrimaryMinWidth = 160;
constexpr int kStepTopSpace = 36;
constexpr int kHeroBodyWidth = 420;
// Below this height the first and last pages take a smaller mascot and title, so that they fit the
// smallest window without scrolling.
constexpr int kCompactHeight = 640;
// Below this height the first and last pages give up the room of the hidden progress row.
constexpr int kProgressRoomHeight = 760;
constexpr int kProgressGap = 22;
constexpr int kContentSpacing = 24;

bool isHeroStep(OnboardingStep step)
{
    return !OnboardingSteps::position(step).has_value();
}

LocalizedText titleOf(OnboardingStep step, bool signedIn)
{
    switch (step) {
    case OnboardingStep::welcome:
        return OnboardingTexts::welcomeTitle;
    case OnboardingStep::account:
        return signedIn ? OnboardingTexts::accountSignedInTitle : OnboardingTexts::accountTitle;
    case OnboardingStep::howItWorks:
        return OnboardingTexts::howItWorksTitle;
    case OnboardingStep::distractions:
        return OnboardingTexts::distractionsTitle;
    case OnboardingStep::exceptions:
        return OnboardingTexts::exceptionsTitle;
    case OnboardingStep::notifications:
        return OnboardingTexts::notificationsTitle;
    case OnboardingStep::openAtLogin:
        return OnboardingTexts::openAtLoginTitle;
    case OnboardingStep::done:
        return OnboardingTexts::doneTitle;
    }
    return OnboardingTexts::welcomeTitle;
}

QString eyebrowOf(OnboardingStep step)
{
    if (step == OnboardingStep::welcome)
        return OnboardingTexts::welcomeEyebrow.resolve();
    if (step == OnboardingStep::done)
        return OnboardingTexts::doneEyebrow.resolve();
    return OnboardingTexts::stepEyebrow.resolve().arg(
        QString::number(OnboardingSteps::position(step).value_or(0)),
        OnboardingLabels::label(step).toUpper());
}

QWidget* heroBody(const LocalizedText& text, QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new ThemedLabel(
        text, FontStyleToken::bodyLarge, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, body);
    label->setAlignment(Qt::AlignHCenter);
    label->setMaximumWidth(kHeroBodyWidth);
    row->addStretch(0);
    row->addWidget(label, 1);
    row->addStretch(0);
    return body;
}

// What scrolls above the action band. Its height is what its width needs: a wrapping label's minimum
// is the height of its text at some narrow width, which would ask for a scroll bar the page does not need.
class ScrolledPage final : public QWidget
{
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return { QWidget::minimumSizeHint().width(), 0 }; }
};

QWidget* explainingBody(const std::vector<QWidget*>& parts, QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    for (QWidget* part : parts)
        column->addWidget(part);
    return body;
}

// Where the header places the mascot. The mascot itself lies on the whole page and follows it, so that
// gliding up between the first page's column and a step's row it is not cut off at the header's top.
class MascotSlot final : public QWidget
{
public:
    MascotSlot(OnboardingMascotView* mascot, QWidget* parent)
        : QWidget(parent)
        , m_mascot(mascot)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // The stage grows and shrinks with the step change: the header gives the slot its new size.
        connect(&mascot->stageEdge(), &MotionValue::valueChanged, this, &QWidget::updateGeometry);
        parent->installEventFilter(this);
    }
    QSize sizeHint() const override { return m_mascot ? m_mascot->sizeHint() : QSize(); }

protected:
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        follow();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        follow();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The header's own place on the page moves the slot without moving it within the header.
        if (watched == parentWidget() && event->type() == QEvent::Move)
            follow();
        return QWidget::eventFilter(watched, event);
    }

private:
    void follow()
    {
        if (m_mascot && m_mascot->parentWidget())
            m_mascot->setGeometry(QRect(mapTo(m_mascot->parentWidget(), QPoint()), size()));
    }

    QPointer<OnboardingMascotView> m_mascot;
};

} // namespace

OnboardingView::OnboardingView(Collaborators collaborators, QWidget* parent)
    : QWidget(parent)
    , m_c(std::move(collaborators))
{
    setObjectName(OnboardingIds::view);
    ThemeEnvironment::forceColourScheme(this, ColourScheme::dark);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new OnboardingBackground(this);
    m_backdrop = backdrop;
    outer->addWidget(backdrop);

    const ThemePadding padding;
    const int side = int(padding.xxl);
    // Everything above the action band scrolls when a long text needs more room than the window has.
    auto* frame = new QVBoxLayout(backdrop);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    auto* scroll = new QScrollArea(backdrop);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* scrolled = new ScrolledPage;
    scroll->setWidget(scrolled);
    // After setWidget, which turns it on: the backdrop shows through.
    scrolled->setAutoFillBackground(false);
    frame->addWidget(scroll, 1);
    auto* page = new QVBoxLayout(scrolled);
    page->setContentsMargins(0, side, 0, 0);
    page->setSpacing(0);
    // The scroll bar takes room on the right only when it shows; as much room on the left keeps the
    // column centred on the window, so it does not shift between steps that scroll and steps that do not.
    QScrollBar* bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, scrolled, [page, bar, side](int, int maximum) {
        const int room
            = maximum > 0 ? bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
        page->setContentsMargins(room, side, 0, 0);
        // At once, so no frame shows the column off by half the bar.
        page->activate();
    });

    m_progress = new OnboardingProgressView(backdrop);
    m_progressRow = new QHBoxLayout;
    m_progressRow->setContentsMargins(side, 0, side, kProgressGap);
    m_progressRow->addWidget(m_progress);
    page->addLayout(m_progressRow);

    m_topSpace = new QWidget(backdrop);
    page->addWidget(m_topSpace);

    // The content column: header over the step's body, at most the column width.
    auto* content = new QWidget(backdrop);
    content->setMaximumWidth(kColumnWidth + 2 * side);
    auto* contentColumn = new QVBoxLayout(content);
    m_contentColumn = contentColumn;
    contentColumn->setContentsMargins(side, 0, side, 28);
    contentColumn->setSpacing(kContentSpacing);
    m_header = new QBoxLayout(QBoxLayout::TopToBottom);
    m_mascot = new OnboardingMascotView(m_c.clock, m_c.reducesMotion, m_c.frameTimers, scrolled);
    m_mascotSlot = new MascotSlot(m_mascot, content);
    m_mascotPlace = new PlaceMotion(m_mascotSlot, UnderReducedMotion::play);
    m_header->addWidget(m_mascotSlot, 0, Qt::AlignCenter);
    m_texts = new QWidget(content);
    auto* texts = new QVBoxLayout(m_texts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(8);
    m_heroEyebrow = new ThemedLabel(QString(), FontStyleToken::labelOverline,
        TARNWICK_COLOUR(ds.accent.yellow), ThemedLabel::Lines::wrap, content);
    m_heroEyebrow->setObjectName(OnboardingIds::eyebrow);
    m_heroEyebrow->setAlignment(Qt::AlignHCenter);
    m_eyebrow = new ThemedLabel(QString(), FontStyleToken::labelOverline,
        TARNWICK_COLOUR(ds.brand.periwinkle), ThemedLabel::Lines::wrap, content);
    m_eyebrow->setObjectName(OnboardingIds::eyebrow);
    m_title = new ThemedLabel(QString(), FontStyleToken::displayTimer, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, content);
    m_title->setObjectName(OnboardingIds::title);
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    texts->addWidget(m_heroEyebrow);
    texts->addWidget(m_eyebrow);
    texts->addWidget(m_title);
    m_header->addWidget(m_texts, 1);
    contentColumn->addLayout(m_header);
    m_bodyHolder = buildBodies();
    contentColumn->addWidget(m_bodyHolder);
    auto* contentRow = new QHBoxLayout;
    contentRow->addWidget(content);
    page->addLayout(contentRow);
    page->addStretch(1);
    // Gliding between the column and the row, the mascot passes over where the texts come in (once the
    // page's layout has taken in the column, which puts it on top).
    m_mascot->raise();

    // The action band keeps one height, so the content above does not jump between steps.
    auto* band = new QWidget(backdrop);
    m_band = band;
    band->setMinimumHeight(kBandHeight + int(padding.xl));
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    band->setMaximumWidth(kColumnWidth + 2 * side);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(side, 0, side, int(padding.xl));
    m_heroBand = new QWidget(band);
    m_heroButtons = new QVBoxLayout(m_heroBand);
    m_heroButtons->setContentsMargins(0, 0, 0, 0);
    m_heroButtons->setSpacing(10);
    m_heroButtons->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    bandLayout->addWidget(m_heroBand);
    m_stepBand = new QWidget(band);
    auto* stepColumn = new QVBoxLayout(m_stepBand);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    stepColumn->setSpacing(8);
    auto* stepRow = new QHBoxLayout;
    stepRow->setSpacing(12);
    m_back = new ButtonView(
        ButtonLabels::back, { ThemeButtonVariant::tertiaryWhite, ThemeButtonSize::l }, m_stepBand);
    m_back->setObjectName(OnboardingIds::back);
    stepRow->addWidget(m_back);
    stepRow->addStretch(1);
    m_stepButtons = new QHBoxLayout;
    m_stepButtons->setSpacing(12);
    stepRow->addLayout(m_stepButtons);
    stepColumn->addLayout(stepRow);
    m_note = new ThemedLabel(QString(), FontStyleToken::captionDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, m_stepBand);
    m_note->setObjectName(OnboardingIds::note);
    m_note->setAlignment(Qt::AlignRight);
    stepColumn->addWidget(m_note);
    stepColumn->addStretch(1);
    bandLayout->addWidget(m_stepBand);
    auto* bandRow = new QHBoxLayout;
    bandRow->addWidget(band);
    frame->addLayout(bandRow);

    connect(m_back, &QAbstractButton::clicked, &m_c.model, &OnboardingViewModel::stepBack);
    connect(&m_c.model, &OnboardingViewModel::stateChanged, this, &OnboardingView::render);
    connect(&m_c.auth, &AuthService::accountChanged, this, [this] { render(m_c.model.state()); });
    connect(
        &m_c.distractions, &OnboardingGroupPicker::stateChanged, this, [this] { render(m_c.model.state()); });
    connect(
        &m_c.exceptions, &OnboardingGroupPicker::stateChanged, this, [this] { render(m_c.model.state()); });
    connect(&m_c.openAtLogin, &OpenAtLoginModel::statusChanged, this, [this] { render(m_c.model.state()); });
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        m_actionsKey.clear();
        render(m_c.model.state());
    });
    // The user may have started a notification service or changed the autostart entry meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState appState) {
        if (appState != Qt::ApplicationActive || !isVisible())
            return;
        m_c.model.refreshNotificationStatus();
        m_c.openAtLogin.refresh();
    });
    render(m_c.model.state());
}

QWidget* OnboardingView::buildBodies()
{
    auto* holder = new QWidget;
    holder->setObjectName(OnboardingIds::body);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);

    m_bodies[OnboardingStep::welcome] = heroBody(OnboardingTexts::welcomeBody, holder);
    m_bodies[OnboardingStep::done] = heroBody(OnboardingTexts::doneBody, holder);

    m_accountMessage = static_cast<ThemedLabel*>(makeOnboardingStepMessage(OnboardingTexts::accountBody));
    static const OnboardingFeature accountFeatures[] {
        { ImageResources::Icons::lockers, OnboardingTexts::accountFriendsTitle,
            OnboardingTexts::accountFriendsBody },
        { ImageResources::Icons::sessions, OnboardingTexts::accountHistoryTitle,
            OnboardingTexts::accountHistoryBody },
    };
    m_bodies[OnboardingStep::account]
        = explainingBody({ m_accountMessage, makeOnboardingFeatureList(accountFeatures) }, holder);

    static const OnboardingFeature howFeatures[] {
        { ImageResources::Icons::blocked, OnboardingTexts::howAppsTitle, OnboardingTexts::howAppsBody },
        { ImageResources::Symbols::globe, OnboardingTexts::howSitesTitle, OnboardingTexts::howSitesBody },
        { ImageResources::Icons::exit, OnboardingTexts::howExitTitle, OnboardingTexts::howExitBody },
    };
    m_bodies[OnboardingStep::howItWorks]
        = explainingBody({ makeOnboardingStepMessage(OnboardingTexts::howItWorksBody),
                             makeOnboardingFeatureList(howFeatures) },
            holder);

    auto* distractions = new OnboardingPickerBody(
        m_c.distractions, nullptr, m_c.installedApps, OnboardingTexts::distractionsBody, holder);
    auto* exceptions = new OnboardingPickerBody(
        m_c.exceptions, &m_c.distractions, m_c.installedApps, OnboardingTexts::exceptionsBody, holder);
    m_bodies[OnboardingStep::distractions] = distractions;
    m_bodies[OnboardingStep::exceptions] = exceptions;

    static const OnboardingFeature notificationFeatures[] {
        { ImageResources::Icons::notifications, OnboardingTexts::sessionsRemindersTitle,
            OnboardingTexts::sessionsRemindersBody },
        { ImageResources::Icons::lockers, OnboardingTexts::friendActivityTitle,
            OnboardingTexts::friendActivityBody },
    };
    m_notificationStatus = new OnboardingStatusLine;
    m_bodies[OnboardingStep::notifications]
        = explainingBody({ makeOnboardingStepMessage(OnboardingTexts::notificationsBody),
                             makeOnboardingFeatureList(notificationFeatures), m_notificationStatus },
            holder);

    static const OnboardingFeature loginFeatures[] {
        { ImageResources::Icons::lockClosed, OnboardingTexts::trayTitle, OnboardingTexts::trayBody },
        { ImageResources::Symbols::hourglass, OnboardingTexts::limitsTitle, OnboardingTexts::limitsBody },
    };
    m_openAtLoginStatus = new OnboardingStatusLine;
    m_bodies[OnboardingStep::openAtLogin]
        = explainingBody({ makeOnboardingStepMessage(OnboardingTexts::openAtLoginBody),
                             makeOnboardingFeatureList(loginFeatures), m_openAtLoginStatus },
            holder);

    for (const auto& [step, body] : m_bodies) {
        body->hide();
        stack->addWidget(body);
    }
    return holder;
}

void OnboardingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_c.model.trackStart();
}

void OnboardingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool compact = height() < kCompactHeight;
    const bool progressRoom = height() >= kProgressRoomHeight;
    if (compact == m_compact && progressRoom == m_progressRoom)
        return;
    m_compact = compact;
    m_progressRoom = progressRoom;
    render(m_c.model.state());
}

void OnboardingView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_primary
        && m_primary->isEnabled()) {
        m_primary->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

OnboardingView::Actions OnboardingView::actionsFor(const OnboardingViewModel::State& state) const
{
    OnboardingViewModel& model = m_c.model;
    auto advance = [&model] { model.advanceStep(); };
    const bool signedIn = m_c.auth.isSignedIn();
    switch (state.step) {
    case OnboardingStep::welcome:
        if (!m_c.accountsAvailable)
            return { std::nullopt, Action { OnboardingTexts::letsGo, advance }, std::nullopt, {} };
        return { Action { OnboardingTexts::haveAccount, [&model] { model.chooseSignIn(); } },
            Action { OnboardingTexts::letsGo, advance }, std::nullopt, {} };
    case OnboardingStep::account:
        if (signedIn || !m_c.accountsAvailable)
            return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt, {} };
        return { Action { OnboardingTexts::withoutAccount, advance },
            Action { ButtonLabels::signIn, [&model] { model.openSignIn(); } }, OnboardingTexts::accountNote,
            {} };
    case OnboardingStep::howItWorks:
        return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt, {} };
    case OnboardingStep::distractions: {
        const OnboardingGroupPicker::State& picks = m_c.distractions.state();
        if (!picks.hasPicks())
            return { Action { ButtonLabels::skip, advance },
                Action { ButtonLabels::continue_, advance, false }, OnboardingTexts::distractionsNote, {} };
        const qsizetype count = picks.chosenApps.size() + picks.chosenWebsites.size();
        return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt,
            OnboardingTexts::pickedCount.resolve().arg(count), count };
    }
    case OnboardingStep::exceptions: {
        const OnboardingGroupPicker::State& picks = m_c.exceptions.state();
        if (!picks.hasPicks())
            return { std::nullopt, Action { ButtonLabels::skip, advance }, std::nullopt, {} };
        const qsizetype count = picks.chosenApps.size() + picks.chosenWebsites.size();
        return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt,
            OnboardingTexts::pickedCount.resolve().arg(count), count };
    }
    case OnboardingStep::notifications:
        switch (state.notifications) {
        case NotificationPermission::undetermined:
            return { Action { ButtonLabels::notNow, [&model] { model.skipNotifications(); } },
                Action { OnboardingTexts::enableNotifications,
                    [&model] { model.requestNotificationPermission(); } },
                OnboardingTexts::notificationsNote, {} };
        case NotificationPermission::denied:
            return { Action { OnboardingTexts::enableNotifications,
                         [&model] { model.requestNotificationPermission(); } },
                Action { ButtonLabels::continue_, advance }, std::nullopt, {} };
        case NotificationPermission::allowed:
            return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt, {} };
        }
        break;
    case OnboardingStep::openAtLogin:
        if (m_c.openAtLogin.isOn())
            return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt, {} };
        return { Action { ButtonLabels::notNow, advance },
            Action { OnboardingTexts::enableOpenAtLogin,
                [&model, &login = m_c.openAtLogin] {
                    // A failed write shows as the status on Settings; the user still moves on.
                    login.setEnabled(true);
                    model.advanceStep();
                } },
            OnboardingTexts::openAtLoginNote, {} };
    case OnboardingStep::done:
        return { Action { OnboardingTexts::goHome, [&model] { model.finishOnboarding(); } },
            Action { OnboardingTexts::startFirstSession,
                [&model, start = m_c.startSession] {
                    model.finishOnboarding();
                    if (start)
                        start();
                } },
            std::nullopt, {} };
    }
    return { std::nullopt, Action { ButtonLabels::continue_, advance }, std::nullopt, {} };
}

void OnboardingView::buildActions(const Actions& actions, bool hero)
{
    const QString key = QString::number(int(m_c.model.state().step)) + QLatin1Char('|')
        + QString::fromUtf8(actions.primary.text.key) + QLatin1Char(actions.primary.enabled ? '1' : '0')
        + QLatin1Char('|') + (actions.secondary ? QString::fromUtf8(actions.secondary->text.key) : QString());
    if (key == m_actionsKey)
        return;
    m_actionsKey = key;
    // The button pressed may be among them, still in its click: it goes once the event loop runs.
    auto retire = [](QWidget* old) {
        old->hide();
        old->setObjectName(QString());
        old->deleteLater();
    };
    for (QWidget* old : m_heroBand->findChildren<ButtonView*>(Qt::FindDirectChildrenOnly))
        retire(old);
    for (QWidget* old : m_stepBand->findChildren<ButtonView*>(Qt::FindDirectChildrenOnly)) {
        if (old != m_back)
            retire(old);
    }
    m_primary = nullptr;

    auto make = [](const Action& action, ButtonView::Options options, QWidget* parent, const QString& id) {
        auto* button = new ButtonView(action.text, options, parent);
        button->setObjectName(id);
        button->setEnabled(action.enabled);
        QObject::connect(button, &QAbstractButton::clicked, button, [run = action.run] { run(); });
        // Made while the band shows: a new child would otherwise wait for the event loop to show.
        button->show();
        return button;
    };
    if (hero) {
        m_primary = make(actions.primary,
            { ThemeButtonVariant::primaryGradient, ThemeButtonSize::xl, ThemeButtonRole::regular, true },
            m_heroBand, OnboardingIds::primary);
        m_primary->setFixedWidth(kHeroButtonWidth);
        m_heroButtons->addWidget(m_primary, 0, Qt::AlignHCenter);
        if (actions.secondary)
            m_heroButtons->addWidget(
                make(*actions.secondary, { ThemeButtonVariant::tertiaryWhite, ThemeButtonSize::m },
                    m_heroBand, OnboardingIds::secondary),
                0, Qt::AlignHCenter);
        return;
    }
    if (actions.secondary)
        m_stepButtons->addWidget(make(*actions.secondary,
            { ThemeButtonVariant::tertiaryWhite, ThemeButtonSize::l }, m_stepBand, OnboardingIds::secondary));
    m_primary = make(actions.primary,
        { ThemeButtonVariant::primaryGradient, ThemeButtonSize::l, ThemeButtonRole::regular, false,
            kStepPrimaryMinWidth },
        m_stepBand, OnboardingIds::primary);
    m_stepButtons->addWidget(m_primary);
    // A step whose buttons need more than the column (a long "Continue without an account") widens the
    // band rather than cutting their words.
    const int side = int(ThemePadding {}.xxl);
    int needed = 2 * side + m_back->sizeHint().width() + 2 * 12;
    int counted = 0;
    for (int i = 0; i < m_stepButtons->count(); ++i) {
        // The buttons of the step before stay in the row, hidden, until the event loop deletes them.
        QWidget* button = m_stepButtons->itemAt(i)->widget();
        if (button && !button->isHidden())
            needed += button->sizeHint().width() + (counted++ > 0 ? m_stepButtons->spacing() : 0);
    }
    m_band->setMaximumWidth(std::max(kColumnWidth + 2 * side, needed));
}

void OnboardingView::refreshBodies(const OnboardingViewModel::State& state)
{
    const std::optional<Account>& account = m_c.auth.account();
    if (m_c.auth.isSignedIn() && account)
        m_accountMessage->setSource(OnboardingTexts::accountSignedInBody.resolve().arg(account->username));
    else
        m_accountMessage->setSource(OnboardingTexts::accountBody);

    switch (state.notifications) {
    case NotificationPermission::allowed:
        m_notificationStatus->setStatus(state.notificationServer,
            state.notificationServer ? OnboardingTexts::notificationsOn
                                     : OnboardingTexts::notificationsNoServer);
        m_notificationStatus->show();
        break;
    case NotificationPermission::denied:
        m_notificationStatus->setStatus(false, OnboardingTexts::notificationsOff);
        m_notificationStatus->show();
        break;
    case NotificationPermission::undetermined:
        m_notificationStatus->hide();
        break;
    }

    switch (m_c.openAtLogin.status()) {
    case platform::LoginItem::State::enabled:
        m_openAtLoginStatus->setStatus(true, OnboardingTexts::openAtLoginOn);
        m_openAtLoginStatus->show();
        break;
    case platform::LoginItem::State::unknown:
        m_openAtLoginStatus->setStatus(false, OnboardingTexts::openAtLoginUnknown);
        m_openAtLoginStatus->show();
        break;
    case platform::LoginItem::State::disabled:
        m_openAtLoginStatus->hide();
        break;
    }
}

void OnboardingView::render(const OnboardingViewModel::State& state)
{
    // A step change: pictures of the texts and the body as they stand, to fade out as the new ones come in.
    const bool stepChanges = m_shownStep.has_value() && state.step != *m_shownStep;
    // Alone: the header turning between a column and a row moves the texts, and what lay behind them
    // where they stood would show as a box where they go.
    using Picture = SnapshotTransition::Picture;
    const QPixmap textsBefore = stepChanges
        ? SnapshotTransition::snapshot(m_texts, UnderReducedMotion::fade, Picture::alone)
        : QPixmap();
    const QPixmap bodyBefore = stepChanges
        ? SnapshotTransition::snapshot(m_bodyHolder, UnderReducedMotion::fade, Picture::alone)
        : QPixmap();
    const QPixmap bandBefore
        = stepChanges ? SnapshotTransition::snapshot(m_band, UnderReducedMotion::play) : QPixmap();
    if (stepChanges)
        m_mascotPlace->hold();
    // A sign-in finishing while the account step shows changes its texts and buttons in place.
    const bool signedIn = m_c.auth.isSignedIn();
    const bool signInChanges = !stepChanges && m_shownStep == OnboardingStep::account
        && state.step == OnboardingStep::account && m_shownSignedIn.has_value()
        && *m_shownSignedIn != signedIn;
    m_shownSignedIn = signedIn;
    std::vector<std::pair<QWidget*, QPixmap>> fading;
    if (signInChanges) {
        for (QWidget* part : { m_texts, m_bodyHolder, m_band })
            fading.emplace_back(part, SnapshotTransition::snapshot(part, UnderReducedMotion::play));
    }
    renderStep(state);
    for (const auto& [part, before] : fading) {
        if (!before.isNull())
            SnapshotTransition::crossFade(
                part, before, 0.2, QEasingCurve(QEasingCurve::InOutQuad), UnderReducedMotion::play);
    }
    if (!stepChanges)
        return;
    // Everything placed for the new step, from the window down to the header, before anything moves.
    std::vector<QWidget*> chain;
    for (QWidget* widget = m_mascotSlot->parentWidget(); widget; widget = widget->parentWidget()) {
        chain.push_back(widget);
        if (widget == this)
            break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (QLayout* layout = (*it)->layout())
            layout->activate();
    }
    // The mascot goes from the first page's column to a step's row (and back) on the step's motion.
    if (MotionPreference::instance().reducedMotion())
        m_mascotPlace->glide(0.2, QEasingCurve(QEasingCurve::InOutQuad));
    else
        m_mascotPlace->glide(Spring { 0.55, 0.86 });
    if (textsBefore.isNull())
        return;
    const SlideFrom from = state.isMovingForward ? SlideFrom::trailing : SlideFrom::leading;
    for (const auto& [widget, before] :
        { std::pair { m_texts, textsBefore }, std::pair { m_bodyHolder, bodyBefore } })
        SnapshotTransition::slide(
            widget, before, SnapshotTransition::backdropBehind(widget, m_backdrop), from);
    // The buttons and the note of the step before fade into the new ones.
    const double fadeSeconds = MotionPreference::instance().reducedMotion() ? 0.2 : 0.35;
    SnapshotTransition::crossFade(
        m_band, bandBefore, fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
}

void OnboardingView::renderStep(const OnboardingViewModel::State& state)
{
    const bool hero = isHeroStep(state.step);
    m_progress->setCurrent(state.step);
    // Hidden on the first and last pages, it keeps its room so the page does not jump, unless the
    // window is too short to spare it (the first window is: the welcome page would scroll by a little).
    QSizePolicy progressPolicy = m_progress->sizePolicy();
    progressPolicy.setRetainSizeWhenHidden(m_progressRoom);
    m_progress->setSizePolicy(progressPolicy);
    // It fades in on the first numbered step and out on the last page, unless a short window takes its
    // room away there.
    const bool stepChanges = m_shownStep.has_value() && state.step != *m_shownStep;
    m_progress->setShown(!hero, stepChanges && !(hero && m_compact));
    const bool compactHero = hero && m_compact;
    const int side = int(ThemePadding {}.xxl);
    const bool progressRoomKept = !hero || m_progressRoom;
    m_progressRow->setContentsMargins(side, 0, side, compactHero || !progressRoomKept ? 0 : kProgressGap);
    m_contentColumn->setSpacing(compactHero ? kContentSpacing / 2 : kContentSpacing);
    // A short window gives the band only the height its buttons and note take.
    m_band->setMinimumHeight(m_compact ? 0 : kBandHeight + int(ThemePadding {}.xl));
    // The first and last pages sit lower, towards the middle of the window.
    m_topSpace->setMinimumHeight(0);
    m_topSpace->setMaximumHeight(hero ? QWIDGETSIZE_MAX : kStepTopSpace);
    m_topSpace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    m_mascot->setHero(hero);
    m_mascot->setCompact(m_compact);
    if (state.step != m_shownStep)
        m_mascot->showStep(
            state.step == OnboardingStep::done, state.isMovingForward, m_shownStep.has_value());
    m_header->setDirection(hero ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_header->setSpacing(hero ? (m_compact ? 12 : 28) : 18);
    m_header->setAlignment(m_mascotSlot, hero ? Qt::AlignHCenter : Qt::AlignVCenter);
    m_title->setAlignment(hero ? Qt::AlignHCenter : Qt::AlignLeft);
    m_heroEyebrow->setVisible(hero);
    m_eyebrow->setVisible(!hero);
    (hero ? m_heroEyebrow : m_eyebrow)->setSource(eyebrowOf(state.step));
    m_title->setTextStyle(hero && !m_compact ? FontStyleToken::displayTimer : FontStyleToken::titleMoment);
    m_title->setSource(titleOf(state.step, m_c.auth.isSignedIn()));

    refreshBodies(state);
    for (const auto& [step, body] : m_bodies)
        body->setVisible(step == state.step);
    // The desktop is asked again each time its step comes on screen, not on every redraw.
    if (state.step != m_shownStep) {
        m_shownStep = state.step;
        if (state.step == OnboardingStep::notifications)
            m_c.model.refreshNotificationStatus();
        if (state.step == OnboardingStep::openAtLogin)
            m_c.openAtLogin.refresh();
    }

    const Actions actions = actionsFor(state);
    m_heroBand->setVisible(hero);
    m_stepBand->setVisible(!hero);
    buildActions(actions, hero);
    auto setNote = [this, &actions] {
        if (actions.note)
            m_note->setSource(*actions.note);
        else
            m_note->setSource(actions.noteText.isEmpty() ? QStringLiteral(" ") : actions.noteText);
    };
    // The count rolls its digits as it changes on the step; any other note changes at once.
    const bool rolls = !stepChanges && m_shownCount && actions.count && *actions.count != *m_shownCount;
    m_shownCount = actions.count;
    if (rolls)
        SnapshotTransition::rollText(m_note, setNote, SnapshotTransition::backdropBehind(m_note, m_backdrop));
    else
        setNote();
}

} // namespace tarnwick
