/*
 * Builds the chips of one picker step from suggestions, the stored group and what the user adds,
 * then saves the chosen ones as an app group. load() has to run first, because commitPicks() does
 * nothing until it has. The slots edit the state through update(), which signals only real
 * changes. The offered lists hold the order and the chosen sets only mark membership, so a saved
 * group follows the display order. The full list of installed apps is read by a coroutine and
 * arrives later.
 */
#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"

#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QPointer>
#include <algorithm>

namespace tarnwick {
namespace {

// Compares ids only, so an app already offered under a different name still counts as offered.
bool offersApp(const QList<GroupApp>& apps, const QString& bundleID)
{
    return std::any_of(
        apps.cbegin(), apps.cend(), [&](const GroupApp& app) { return app.bundleID == bundleID; });
}

} // namespace

QList<GroupApp> OnboardingGroupPicker::State::visibleApps() const
{
    QList<GroupApp> list;
    for (const GroupApp& app : apps) {
        if (!hiddenApps.contains(app.bundleID))
            list.append(app);
    }
    return list;
}

QList<GroupApp> OnboardingGroupPicker::State::listedApps() const
{
    // Trimmed so that stray blanks around the text don't spoil a match. A blank search becomes an
    // empty string, which every name contains, so the list then shows all apps but the hidden
    // ones.
    const QString search = appSearch.trimmed();
    QList<GroupApp> list;
    for (const GroupApp& app : installedApps) {
        if (!hiddenApps.contains(app.bundleID) && app.name.contains(search, Qt::CaseInsensitive))
            list.append(app);
    }
    return list;
}

QStringList OnboardingGroupPicker::State::visibleWebsites() const
{
    QStringList list;
    for (const QString& domain : websites) {
        if (!hiddenWebsites.contains(domain))
            list.append(domain);
    }
    return list;
}

const QList<OnboardingAppSuggestion>& OnboardingGroupPicker::appSuggestions(Kind kind)
{
    static const QList<OnboardingAppSuggestion> distractions {
        { QStringLiteral("Slack"), { QStringLiteral("slack"), QStringLiteral("com.slack.Slack") } },
        { QStringLiteral("Discord"),
            { QStringLiteral("discord"), QStringLiteral("com.discordapp.Discord") } },
        { QStringLiteral("Signal"),
            { QStringLiteral("signal-desktop"), QStringLiteral("org.signal.Signal") } },
        { QStringLiteral("WhatsApp"),
            { QStringLiteral("whatsapp-desktop"), QStringLiteral("io.github.mimbrero.WhatsAppDesktop") } },
        { QStringLiteral("Telegram"),
            { QStringLiteral("org.telegram.desktop"), QStringLiteral("telegramdesktop") } },
        { QStringLiteral("Messenger"),
            { QStringLiteral("caprine"), QStringLiteral("com.sindresorhus.Caprine") } },
        { QStringLiteral("Thunderbird"),
            { QStringLiteral("thunderbird"), QStringLiteral("org.mozilla.Thunderbird"),
                QStringLiteral("net.thunderbird.Thunderbird") } },
        { QStringLiteral("Evolution"), { QStringLiteral("org.gnome.Evolution") } },
        { QStringLiteral("Steam"), { QStringLiteral("steam"), QStringLiteral("com.valvesoftware.Steam") } },
        { QStringLiteral("Podcasts"), { QStringLiteral("org.gnome.Podcasts") } },
        { QStringLiteral("Software"),
            { QStringLiteral("org.gnome.Software"), QStringLiteral("org.kde.discover") } },
    };
    static const QList<OnboardingAppSuggestion> exceptions {
        { QStringLiteral("Rhythmbox"),
            { QStringLiteral("org.gnome.Rhythmbox3"), QStringLiteral("rhythmbox") } },
        { QStringLiteral("Spotify"), { QStringLiteral("spotify"), QStringLiteral("com.spotify.Client") } },
        { QStringLiteral("Notes"), { QStringLiteral("org.gnome.Notes"), QStringLiteral("org.kde.knotes") } },
        { QStringLiteral("Calendar"),
            { QStringLiteral("org.gnome.Calendar"), QStringLiteral("org.kde.merkuro.calendar") } },
        { QStringLiteral("To Do"), { QStringLiteral("org.gnome.Todo") } },
        { QStringLiteral("Passwords"), { QStringLiteral("org.gnome.seahorse.Application") } },
        { QStringLiteral("1Password"), { QStringLiteral("1password") } },
        { QStringLiteral("KeePassXC"), { QStringLiteral("org.keepassxc.KeePassXC") } },
        { QStringLiteral("Zoom"), { QStringLiteral("Zoom"), QStringLiteral("us.zoom.Zoom") } },
        { QStringLiteral("Notion"), { QStringLiteral("notion-app") } },
        { QStringLiteral("Obsidian"),
            { QStringLiteral("obsidian"), QStringLiteral("md.obsidian.Obsidian") } },
    };
    return kind == Kind::distractions ? distractions : exceptions;
}

const QStringList& OnboardingGroupPicker::websiteSuggestions(Kind kind)
{
    static const QStringList distractions { QStringLiteral("youtube.com"), QStringLiteral("x.com"),
        QStringLiteral("reddit.com"), QStringLiteral("instagram.com"), QStringLiteral("facebook.com"),
        QStringLiteral("tiktok.com"), QStringLiteral("netflix.com"), QStringLiteral("twitch.tv") };
    static const QStringList exceptions { QStringLiteral("calendar.google.com"),
        QStringLiteral("docs.google.com"), QStringLiteral("meet.google.com") };
    return kind == Kind::distractions ? distractions : exceptions;
}

OnboardingGroupPicker::OnboardingGroupPicker(Kind kind, Services services, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_services(std::move(services))
{ }

// The distractions group is looked up by the preset's id. When none is stored, one is built in
// memory with that same id, so that a later save is found by this lookup the next time.
AppGroup OnboardingGroupPicker::targetGroup() const
{
    if (m_kind == Kind::exceptions)
        return m_services.groups.exceptionsGroup();
    const PresetAppGroup& preset = PresetAppGroup::distractions();
    for (const AppGroup& group : m_services.groups.groups()) {
        if (group.id == preset.id)
            return group;
    }
    const QDateTime now = m_services.clock.now();
    AppGroup group;
    group.id = preset.id;
    group.name = preset.name;
    group.blockType = preset.blockType;
    group.blocksWebsites = true;
    group.createdAt = now;
    group.updatedAt = now;
    return group;
}

template <typename Change> void OnboardingGroupPicker::update(Change change)
{
    // The change works on a copy, so one that returns early or ends with equal values signals
    // nothing. By the time listeners run, m_state already holds the new values.
    State next = m_state;
    change(next);
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void OnboardingGroupPicker::load(const OnboardingGroupPicker* excluding)
{
    // With no other picker both sets stay empty, and nothing is hidden.
    const QSet<QString> excludedApps = excluding ? excluding->state().chosenApps : QSet<QString>();
    const QSet<QString> excludedWebsites = excluding ? excluding->state().chosenWebsites : QSet<QString>();
    update([&](State& s) {
        if (!s.hasLoaded) {
            const AppGroup group = targetGroup();
            for (const OnboardingAppSuggestion& suggestion : appSuggestions(m_kind)) {
                for (const QString& id : suggestion.ids) {
                    // Without a lookup function no suggestion counts as installed, and only the
                    // stored group's apps get chips.
                    const std::optional<GroupApp> app
                        = m_services.findInstalled ? m_services.findInstalled(id) : std::nullopt;
                    // The first id that is installed and not offered yet wins: with Slack found as
                    // "slack", its Flatpak id is not looked up. An id whose app is already offered
                    // doesn't end the search, and the next id is tried.
                    if (app && !offersApp(s.apps, app->bundleID)) {
                        s.apps.append(*app);
                        break;
                    }
                }
            }
            // Stored apps that match no suggestion are appended as well. commitPicks() walks the
            // offered list, so a chosen app that was not in it would be dropped from the group on
            // saving.
            for (const GroupApp& app : group.apps) {
                if (!offersApp(s.apps, app.bundleID))
                    s.apps.append(app);
                s.chosenApps.insert(app.bundleID);
            }
            s.websites = websiteSuggestions(m_kind);
            for (const QString& domain : group.websites) {
                if (!s.websites.contains(domain))
                    s.websites.append(domain);
                s.chosenWebsites.insert(domain);
            }
            // Later calls skip the filling above, which keeps the user's unsaved choices when the
            // step is shown again.
            s.hasLoaded = true;
        }
        // What this step chose itself stays visible: if the other step chose a and b and this one
        // chose b, only a is hidden. This is worked out on each load because either side may have
        // changed.
        s.hiddenApps = excludedApps - s.chosenApps;
        s.hiddenWebsites = excludedWebsites - s.chosenWebsites;
    });
}

void OnboardingGroupPicker::toggleApp(const QString& bundleID)
{
    update([&](State& s) {
        // remove() returns true when the id was in the set, so one call both tests for it and
        // takes it out.
        if (!s.chosenApps.remove(bundleID))
            s.chosenApps.insert(bundleID);
    });
}

void OnboardingGroupPicker::toggleWebsite(const QString& domain)
{
    update([&](State& s) {
        if (!s.chosenWebsites.remove(domain))
            s.chosenWebsites.insert(domain);
    });
}

void OnboardingGroupPicker::setListingApps(bool listing)
{
    // Decided before the update below, which sets the loading flag this reads. Opening the list
    // again during a scan, or once apps have arrived, starts no second scan; a scan that found
    // nothing is repeated at the next opening.
    const bool scan = listing && !m_state.isLoadingApps && m_state.installedApps.isEmpty();
    update([&](State& s) {
        s.isListingApps = listing;
        if (scan)
            s.isLoadingApps = true;
    });
    if (!scan)
        return;
    QPointer<OnboardingGroupPicker> self(this);
    // The lambda captures nothing and takes its values as parameters, which the coroutine keeps
    // across the wait. Captures would live in the temporary lambda, which is gone when this
    // statement ends.
    [](QPointer<OnboardingGroupPicker> self, InstalledApps& installed) -> QCoro::Task<> {
        QList<GroupApp> apps = co_await installed.scan();
        // The picker may have been destroyed during the scan, in which case the pointer is null
        // and the result is dropped.
        if (!self)
            co_return;
        self->update([&](State& s) {
            s.installedApps = std::move(apps);
            s.isLoadingApps = false;
        });
    }(self, m_services.installedApps);
}

void OnboardingGroupPicker::setAppSearch(const QString& search)
{
    update([&](State& s) { s.appSearch = search; });
}

void OnboardingGroupPicker::toggleListedApp(const QString& bundleID, const QString& name)
{
    update([&](State& s) {
        // Unchoosing leaves the app in the offered list, so its chip stays and can be chosen
        // again.
        if (s.chosenApps.remove(bundleID))
            return;
        if (!offersApp(s.apps, bundleID))
            s.apps.append(GroupApp { bundleID, name });
        s.chosenApps.insert(bundleID);
    });
}

void OnboardingGroupPicker::setWebsiteInput(const QString& text)
{
    update([&](State& s) {
        // Setting the same text again leaves a refusal on show; only a real edit clears it.
        if (s.websiteInput == text)
            return;
        s.websiteInput = text;
        s.websiteError = false;
    });
}

void OnboardingGroupPicker::addWebsite()
{
    const QString domain = AppGroupRules::normalizedDomain(m_state.websiteInput);
    update([&](State& s) {
        if (!AppGroupRules::isValidDomain(domain)) {
            // The input is kept, so the user can correct it instead of typing it again.
            s.websiteError = true;
            return;
        }
        s.websiteError = false;
        s.websiteInput.clear();
        // A domain that is already offered gets no second chip and is only marked as chosen.
        if (!s.websites.contains(domain))
            s.websites.append(domain);
        s.chosenWebsites.insert(domain);
    });
}

void OnboardingGroupPicker::commitPicks()
{
    // Before loading, the choices are empty because nothing was read, not because the user cleared
    // them. Writing them would empty a stored exceptions group.
    if (!m_state.hasLoaded)
        return;
    // Read again at this point so that the group's other fields are the ones stored now; only its
    // two lists are replaced below.
    AppGroup group = targetGroup();
    QList<GroupApp> pickedApps;
    for (const GroupApp& app : m_state.apps) {
        if (m_state.chosenApps.contains(app.bundleID))
            pickedApps.append(app);
    }
    QStringList pickedWebsites;
    for (const QString& domain : m_state.websites) {
        if (m_state.chosenWebsites.contains(domain))
            pickedWebsites.append(domain);
    }
    // List comparison includes the order: a group stored as b, a and offered here as a, b counts
    // as different and is saved in the new order.
    if (pickedApps == group.apps && pickedWebsites == group.websites)
        return;
    // Only distractions are protected this way; clearing all exceptions is saved as an empty
    // group.
    if (m_kind == Kind::distractions && pickedApps.isEmpty() && pickedWebsites.isEmpty())
        return;
    group.apps = std::move(pickedApps);
    group.websites = std::move(pickedWebsites);
    // An exception must not leave this method, since advanceStep() calls it before moving on and
    // the user would be stuck on the step.
    try {
        m_services.groups.save(group);
    } catch (...) {
        if (m_services.logError)
            m_services.logError(std::current_exception());
    }
}

} // namespace tarnwick
