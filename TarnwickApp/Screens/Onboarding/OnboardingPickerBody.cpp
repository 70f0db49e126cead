/*
 * Builds the page where the user picks apps and websites for a group, and keeps it in step with an
 * OnboardingGroupPicker. Clicks, typing and list toggles go to the picker, which holds the state;
 * its stateChanged signal comes back to render, which updates the widgets from it. Chips are
 * replaced only when the visible apps or websites differ, so a chip that is merely switched on or
 * off stays and can animate. The picker, the installed apps and the picker passed as `excluding`
 * are not owned and must outlive the widget.
 */
#include "TarnwickApp/Screens/Onboarding/OnboardingPickerBody.h"

#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Screens/Common/InstalledAppListView.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingComponents.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingIds.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingTexts.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr int kPickerChipSpacing = 8;
// About five rows of installed apps under their search; the rest scrolls inside the list.
constexpr int kAppListHeight = 248;

// The picker's card: the surface at 70 % with a hairline inside its edge.
class PickerCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double stroke = theme.strokes.xs;
        QColor fill = theme.colour(TARNWICK_COLOUR(ds.surface.card));
        // Scales the alpha the theme colour already has: an opaque colour ends at 0.7, one at 0.5
        // ends at 0.35.
        fill.setAlphaF(fill.alphaF() * 0.7);
        painter.setBrush(fill);
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.overlay.white12)), stroke));
        // A pen is centred on its path, so the rectangle shrinks by half the stroke; otherwise the
        // outer half of the hairline would be clipped at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2),
            theme.radii.lg, theme.radii.lg);
    }
};

ThemedLabel* pickerHeading(const LocalizedText& text, QWidget* parent)
{
    auto* heading = new ThemedLabel(QString(), FontStyleToken::labelOverline,
        TARNWICK_COLOUR(ds.brand.periwinkle), ThemedLabel::Lines::single, parent);
    // Upper-casing needs a plain string, so the text is resolved here, once, when the heading is
    // made.
    heading->setSource(text.resolve().toUpper());
    return heading;
}

// A chip may go while its own click runs: out of the layout and the lists now, deleted later.
void retireOnboardingChip(OnboardingChip* chip)
{
    chip->hide();
    // Without a parent the chip no longer turns up in findChildren, so the loops in render that
    // follow rebuildChips skip it.
    chip->setParent(nullptr);
    chip->deleteLater();
}

} // namespace

OnboardingPickerBody::OnboardingPickerBody(OnboardingGroupPicker& picker,
    const OnboardingGroupPicker* excluding, InstalledApps& installedApps, const LocalizedText& message,
    QWidget* parent)
    : QWidget(parent)
    , m_picker(picker)
    , m_excluding(excluding)
    , m_installedApps(installedApps)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(makeOnboardingStepMessage(message, this));

    auto* card = new PickerCard(this);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* sections = new QVBoxLayout(card);
    const int pad = int(ThemePadding {}.lg);
    sections->setContentsMargins(pad, pad, pad, pad);
    sections->setSpacing(18);
    column->addWidget(card);

    sections->addWidget(pickerHeading(OnboardingTexts::pickerApps, card));
    m_apps = new QWidget(card);
    m_appsLayout = new WrapLayout(kPickerChipSpacing, m_apps);
    m_appsLayout->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(m_apps);
    // This chip lives among the app chips as a direct child of m_apps, so each loop over those
    // children has to leave it out.
    m_otherApp = new OnboardingChip(OnboardingTexts::pickerOtherApp, true, m_apps);
    m_otherApp->setObjectName(OnboardingIds::otherApp);
    m_appsLayout->addWidget(m_otherApp);
    connect(m_otherApp, &QAbstractButton::clicked, this, [this] {
        // The click toggles the list: the new value is the opposite of what the picker holds now,
        // and has to be read before setListingApps changes it.
        const bool open = !m_picker.state().isListingApps;
        m_picker.setListingApps(open);
        if (!open)
            return;
        m_appList->searchField()->lineEdit()->setFocus(Qt::OtherFocusReason);
        // On a short window the list opens below the fold: once laid out, the page scrolls to it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Looks upwards for the nearest scroll area and does nothing if the page is not
                // inside one. The queued call has this widget as its context, so it is dropped if
                // the widget goes first.
                for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
                    if (auto* area = qobject_cast<QScrollArea*>(above)) {
                        area->ensureWidgetVisible(m_appList, 0, 0);
                        return;
                    }
                }
            },
            Qt::QueuedConnection);
    });
    // The callback holds a reference to the app's InstalledApps, not a copy, and looks icons up by
    // ID when the list asks.
    m_appList = new InstalledAppListView(
        [&installedApps](const QString& id) { return installedApps.icon(id); }, card);
    m_appList->setObjectName(OnboardingIds::appList);
    m_appList->setFixedHeight(kAppListHeight);
    m_appList->hide();
    sections->addWidget(m_appList);
    connect(m_appList, &InstalledAppListView::searchChanged, &m_picker, &OnboardingGroupPicker::setAppSearch);
    connect(m_appList, &InstalledAppListView::toggled, &m_picker, &OnboardingGroupPicker::toggleListedApp);
    // Escape in the search closes the list and goes back to the chip that opened it.
    if (QLineEdit* search = m_appList->searchField()->lineEdit())
        search->installEventFilter(this);

    sections->addWidget(pickerHeading(OnboardingTexts::pickerWebsites, card));
    m_websites = new QWidget(card);
    m_websitesLayout = new WrapLayout(kPickerChipSpacing, m_websites);
    m_websitesLayout->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(m_websites);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    m_field = new QLineEdit(card);
    m_field->setObjectName(OnboardingIds::websiteField);
    m_field->setPlaceholderText(OnboardingTexts::pickerWebsitePlaceholder.resolve());
    m_field->setFixedHeight(32);
    m_field->setFont(ThemeEnvironment::themeFor(this).typography.font(FontStyleToken::bodyDefault));
    fieldRow->addWidget(m_field, 1);
    m_add = new ButtonView(OnboardingTexts::pickerAdd,
        { ThemeButtonVariant::tertiaryWhite, ThemeButtonSize::m, ThemeButtonRole::regular }, card);
    m_add->setObjectName(OnboardingIds::websiteAdd);
    fieldRow->addWidget(m_add);
    sections->addLayout(fieldRow);
    m_error = new ThemedLabel(OnboardingTexts::pickerWebsiteError, FontStyleToken::captionDefault,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap, card);
    m_error->setObjectName(OnboardingIds::websiteError);
    sections->addWidget(m_error);

    // textEdited fires for the user's typing but not for setText, so text that render writes into
    // the field is not sent back to the picker.
    connect(m_field, &QLineEdit::textEdited, &m_picker, &OnboardingGroupPicker::setWebsiteInput);
    // Return adds the website and goes no further: the screen's own Return would move on.
    m_field->installEventFilter(this);
    connect(m_add, &QAbstractButton::clicked, &m_picker, &OnboardingGroupPicker::addWebsite);
    connect(&m_picker, &OnboardingGroupPicker::stateChanged, this, &OnboardingPickerBody::render);
    // The signal only reports later changes, so the state the picker already has is drawn by hand.
    // This comes last because render touches the widgets made above.
    render(m_picker.state());
}

// Watches two line edits, the list's search and the website field. Returning true ends the key
// press here, so neither the edit nor its parent widgets get it; other keys take their usual way.
bool OnboardingPickerBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_appList->searchField()->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            m_picker.setListingApps(false);
            // The search field is about to be hidden with its list, so the focus is given a
            // definite place instead of wherever Qt would move it.
            m_otherApp->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Return in the search is no press of the step's button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_picker.addWebsite();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OnboardingPickerBody::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading is tied to showing, not to construction, and is asked for again each time the page
    // is shown.
    m_picker.load(m_excluding);
}

void OnboardingPickerBody::rebuildChips(const OnboardingGroupPicker::State& state)
{
    const QList<GroupApp> apps = state.visibleApps();
    // Chips are rebuilt only for a different list. A click that just changes the choice keeps its
    // chip, so setOn can animate it from its present look.
    if (apps != m_shownApps) {
        for (OnboardingChip* chip : m_apps->findChildren<OnboardingChip*>(Qt::FindDirectChildrenOnly)) {
            if (chip != m_otherApp)
                retireOnboardingChip(chip);
        }
        // Taken out and added again after the new chips, which keeps the action pill last in the
        // row.
        m_appsLayout->removeWidget(m_otherApp);
        for (const GroupApp& app : apps) {
            auto* chip = new OnboardingChip(app.name, false, m_apps);
            chip->setObjectName(OnboardingIds::appChip + app.bundleID);
            chip->setIcon(m_installedApps.icon(app.bundleID));
            connect(chip, &QAbstractButton::clicked, &m_picker,
                [this, id = app.bundleID] { m_picker.toggleApp(id); });
            m_appsLayout->addWidget(chip);
            // A child made while its parent is already on screen starts hidden, so it is shown
            // explicitly.
            chip->show();
        }
        m_appsLayout->addWidget(m_otherApp);
        m_shownApps = apps;
    }
    const QStringList websites = state.visibleWebsites();
    if (websites != m_shownWebsites) {
        // Unlike the apps row, this one has no action pill to keep, so all its chips go.
        for (OnboardingChip* chip : m_websites->findChildren<OnboardingChip*>(Qt::FindDirectChildrenOnly))
            retireOnboardingChip(chip);
        for (const QString& domain : websites) {
            auto* chip = new OnboardingChip(domain, false, m_websites);
            chip->setObjectName(OnboardingIds::websiteChip + domain);
            connect(chip, &QAbstractButton::clicked, &m_picker,
                [this, domain] { m_picker.toggleWebsite(domain); });
            m_websitesLayout->addWidget(chip);
            chip->show();
        }
        m_shownWebsites = websites;
    }
}

void OnboardingPickerBody::render(const OnboardingGroupPicker::State& state)
{
    // Comes first so that the loops below also set the chips it has just made.
    rebuildChips(state);
    for (OnboardingChip* chip : m_apps->findChildren<OnboardingChip*>(Qt::FindDirectChildrenOnly)) {
        if (chip != m_otherApp)
            chip->setOn(state.chosenApps.contains(chip->objectName().mid(OnboardingIds::appChip.size())));
    }
    for (OnboardingChip* chip : m_websites->findChildren<OnboardingChip*>(Qt::FindDirectChildrenOnly))
        chip->setOn(state.chosenWebsites.contains(chip->objectName().mid(OnboardingIds::websiteChip.size())));
    // A chip's width changes as it turns on or off, so the layouts must drop what they worked out
    // for the old widths.
    m_appsLayout->invalidate();
    m_websitesLayout->invalidate();
    m_appList->setVisible(state.isListingApps);
    m_appList->setSearch(state.appSearch);
    m_appList->setLoading(state.isLoadingApps);
    m_appList->setChosen(state.chosenApps);
    m_appList->setApps(state.listedApps());
    // setText moves the cursor to the end, so writing back the same text would disturb someone
    // typing in the middle. After typing the two normally match; they differ when the picker
    // itself changed the input.
    if (m_field->text() != state.websiteInput) {
        const QSignalBlocker blocker(m_field);
        m_field->setText(state.websiteInput);
    }
    // Trimmed first, so an input of spaces alone leaves the button disabled.
    m_add->setEnabled(!state.websiteInput.trimmed().isEmpty());
    m_error->setVisible(state.websiteError);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Set again on each render because the border colour depends on the error state. The colours
    // are written as #AARRGGBB, which keeps the transparency of the overlay colours; a plain
    // #RRGGBB would make them opaque.
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 12px; "
                       "background: %2; color: %3; }")
            .arg(theme
                     .colour(state.websiteError ? TARNWICK_COLOUR(ds.status.errorSolid)
                                                : TARNWICK_COLOUR(ds.overlay.white12))
                     .name(QColor::HexArgb),
                theme.colour(TARNWICK_COLOUR(ds.overlay.white8)).name(QColor::HexArgb),
                theme.colour(TARNWICK_COLOUR(ds.text.primary)).name(QColor::HexArgb)));
}

} // namespace tarnwick
