#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Onboarding/OnboardingViewModel.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

class AppGroupService;
class Clock;
class InstalledApps;

// A well-known application offered as a chip, under the desktop-file ids it is installed as (a
// distribution's package and a Flatpak name one another).
struct OnboardingAppSuggestion
{
    QString name;
    QStringList ids;
};

// The chips of one picker step (Distractions or Exceptions): the apps and websites offered, which are
// chosen, which the other step took, and the website field. It reads its group the first time it is
// shown and writes the choices back when the user moves on. Main thread.
class OnboardingGroupPicker final : public QObject, public OnboardingPicks
{
    Q_OBJECT

public:
    enum class Kind
    {
        distractions,
        exceptions,
    };

    struct State
    {
        // Everything offered, in display order; hidden entries included.
        QList<GroupApp> apps;
        QStringList websites;
        QSet<QString> chosenApps;
        QSet<QString> chosenWebsites;
        // Chosen on the other step and not here: not offered.
        QSet<QString> hiddenApps;
        QSet<QString> hiddenWebsites;
        QString websiteInput;
        // The last website offered was refused and the field has not changed since.
        bool websiteError = false;
        bool hasLoaded = false;
        // The list of every installed app, opened from "Other app…", with its search.
        bool isListingApps = false;
        bool isLoadingApps = false;
        QList<GroupApp> installedApps;
        QString appSearch;

        QList<GroupApp> visibleApps() const;
        // The installed apps the list shows: not those the other step took, matching the search.
        QList<GroupApp> listedApps() const;
        QStringList visibleWebsites() const;
        bool hasPicks() const { return !chosenApps.isEmpty() || !chosenWebsites.isEmpty(); }
        bool operator==(const State&) const = default;
    };

    struct Services
    {
        AppGroupService& groups;
        const Clock& clock;
        // The installed application of a desktop-file id; nothing when it is not installed.
        std::function<std::optional<GroupApp>(const QString& id)> findInstalled;
        // Every installed application, for the list.
        InstalledApps& installedApps;
        // Receives a failed save; the onboarding carries on.
        std::function<void(std::exception_ptr)> logError;
    };

    OnboardingGroupPicker(Kind kind, Services services, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    const State& state() const { return m_state; }
    static const QList<OnboardingAppSuggestion>& appSuggestions(Kind kind);
    static const QStringList& websiteSuggestions(Kind kind);

    // The group this picker fills, as stored now (an unsaved empty one when there is none yet).
    AppGroup targetGroup() const;

    bool hasPicks() const override { return m_state.hasPicks(); }
    // Writes the choices into the group when they differ from it. An empty Distractions choice leaves
    // the stored group alone: skipping the step is not asking to empty it.
    void commitPicks() override;

public Q_SLOTS:
    // Fills the lists the first time; every time, hides what `excluding` chose and this one did not.
    void load(const tarnwick::OnboardingGroupPicker* excluding = nullptr);
    void toggleApp(const QString& bundleID);
    void toggleWebsite(const QString& domain);
    // Opens or closes the list of installed apps; it is read from the desktop the first time it opens.
    void setListingApps(bool listing);
    void setAppSearch(const QString& search);
    // An app of the list: offered as a chip (once) and chosen, or no longer chosen.
    void toggleListedApp(const QString& bundleID, const QString& name);
    void setWebsiteInput(const QString& text);
    void addWebsite();

Q_SIGNALS:
    void stateChanged(const tarnwick::OnboardingGroupPicker::State& state);

private:
    template <typename Change> void update(Change change);

    Kind m_kind;
    Services m_services;
    State m_state;
};

} // namespace tarnwick
