/*
 * Exercises a picker that offers apps and websites for one of two preset groups and writes the
 * chosen ones back to the group store. Tests that load a choice fill a rig with installed apps and
 * stored groups, make a picker on it, call load(), edit, and then read either the picker's state
 * or the group left in the store. Two pickers made from one rig share its store, clock and
 * installed-apps source, and the exceptions picker is also handed the distractions picker so that
 * it can leave out what was taken there. An edit stays in the picker until commitPicks() runs.
 */
#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"

#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using Kind = OnboardingGroupPicker::Kind;

// The callbacks handed out by make() capture this rig's address, so the rig must stay in place and
// outlive its pickers. The tests get that by declaring the rig first, since locals are destroyed
// in reverse order.
struct PickerRig
{
    fakes::SampleWorld world;
    // Desktop-file ids installed on this machine.
    QHash<QString, QString> installed;
    // Counts exceptions passed to the picker's error callback. The commit test expects it to stay
    // at 0 when a save goes through.
    int errors = 0;

    // A fresh store: the built-in groups, empty.
    PickerRig() { world.appGroups.load(); }

    // The lookup callback reads the installed map at the moment it is called, not a copy taken
    // here, so a change to the map after make() is seen by the next lookup.
    std::unique_ptr<OnboardingGroupPicker> make(Kind kind)
    {
        return std::make_unique<OnboardingGroupPicker>(kind,
            OnboardingGroupPicker::Services { world.appGroups, world.clock,
                [this](const QString& id) -> std::optional<GroupApp> {
                    // The match is on the exact id: "com.discordapp.Discord" in the map does not
                    // answer a lookup for another spelling of the same app. An empty optional
                    // means not installed.
                    if (!installed.contains(id))
                        return std::nullopt;
                    return GroupApp { id, installed.value(id) };
                },
                world.installedApps, [this](std::exception_ptr) { ++errors; } });
    }
    // Builds a stored group under the preset's own id, which is also the key stored() searches by.
    // A group with a fresh id would not stand in for the preset.
    AppGroup group(const PresetAppGroup& preset, QList<GroupApp> apps, QStringList websites) const
    {
        AppGroup g;
        g.id = preset.id;
        g.name = preset.name;
        g.blockType = preset.blockType;
        g.apps = std::move(apps);
        g.websites = std::move(websites);
        g.blocksWebsites = true;
        // Dated three days before the rig's clock, so an updatedAt equal to the current time can
        // only come from a later save.
        g.createdAt = g.updatedAt = world.clock.now().addDays(-3);
        return g;
    }
    // Returns a copy, so a group fetched before a commit keeps its old values and can be compared
    // with the one fetched afterwards. Empty if no stored group has the id.
    std::optional<AppGroup> stored(const QUuid& id) const
    {
        for (const AppGroup& g : world.appGroups.allGroups()) {
            if (g.id == id)
                return g;
        }
        return std::nullopt;
    }
};

// Keeps the order of the apps, so comparing the result checks the order of the offer as well as
// its content.
QStringList ids(const QList<GroupApp>& apps)
{
    QStringList list;
    for (const GroupApp& app : apps)
        list.append(app.bundleID);
    return list;
}

// The two installed suggestions come first, then Slack and Game, which are offered only because
// the stored group holds them: neither id is in the installed map.
TEST(OnboardingGroupPicker, OffersTheInstalledSuggestionsThenWhatTheGroupHoldsChosen)
{
    PickerRig rig;
    // A Flatpak name stands for the suggestion; one of the group's apps is also a suggestion no longer
    // installed, the other is not a suggestion at all.
    rig.installed = { { QStringLiteral("com.discordapp.Discord"), QStringLiteral("Discord") },
        { QStringLiteral("steam"), QStringLiteral("Steam") } };
    rig.world.setGroups({ rig.group(PresetAppGroup::distractions(),
        { { QStringLiteral("slack"), QStringLiteral("Slack") },
            { QStringLiteral("org.example.Game"), QStringLiteral("Game") } },
        { QStringLiteral("news.example.com"), QStringLiteral("reddit.com") }) });
    auto picker = rig.make(Kind::distractions);
    EXPECT_FALSE(picker->state().hasLoaded);

    picker->load();
    const OnboardingGroupPicker::State& s = picker->state();
    EXPECT_EQ(ids(s.apps),
        (QStringList { QStringLiteral("com.discordapp.Discord"), QStringLiteral("steam"),
            QStringLiteral("slack"), QStringLiteral("org.example.Game") }));
    // Being installed is not enough to be chosen. Discord and Steam are offered unchosen, while
    // the two apps from the stored group start out chosen.
    EXPECT_EQ(s.chosenApps, (QSet<QString> { QStringLiteral("slack"), QStringLiteral("org.example.Game") }));
    QStringList websites = OnboardingGroupPicker::websiteSuggestions(Kind::distractions);
    // Only news.example.com is added to the expected list. reddit.com is also in the group but is
    // already a suggestion, so the 8 suggestions grow to 9 entries, not 10.
    websites << QStringLiteral("news.example.com");
    EXPECT_EQ(s.websites, websites);
    EXPECT_EQ(s.chosenWebsites,
        (QSet<QString> { QStringLiteral("news.example.com"), QStringLiteral("reddit.com") }));

    // Later loads keep what the user changed.
    picker->toggleApp(QStringLiteral("slack"));
    picker->toggleWebsite(QStringLiteral("youtube.com"));
    // Nothing has been committed, so the store still holds slack and lacks youtube.com. A load
    // that took the choice from the store again would undo both toggles.
    picker->load();
    EXPECT_FALSE(picker->state().chosenApps.contains(QStringLiteral("slack")));
    EXPECT_TRUE(picker->state().chosenWebsites.contains(QStringLiteral("youtube.com")));
}

TEST(OnboardingGroupPicker, AFreshStoreOffersOnlyWhatIsInstalledAndChoosesNothing)
{
    PickerRig rig;
    auto distractions = rig.make(Kind::distractions);
    distractions->load();
    // The installed map is empty here, so each lookup for a suggested app finds nothing. Websites
    // need no such lookup and are offered regardless.
    EXPECT_TRUE(distractions->state().apps.isEmpty());
    EXPECT_EQ(distractions->state().websites.size(), 8);
    EXPECT_FALSE(distractions->hasPicks());
    // Nothing chosen: advancing saves nothing.
    const std::optional<AppGroup> before = rig.stored(PresetAppGroup::distractions().id);
    // The built-in group exists even in a fresh store. Without this check the comparison below
    // would also pass for two empty optionals.
    ASSERT_TRUE(before);
    // Time has to move before the commit: a save at the same instant would stamp the same time and
    // could go unnoticed.
    rig.world.clock.advance(60);
    distractions->commitPicks();
    EXPECT_EQ(rig.stored(PresetAppGroup::distractions().id), before);
}

TEST(OnboardingGroupPicker, AWebsiteIsTakenAsItsBareHostOrRefused)
{
    struct Case
    {
        const char* typed;
        const char* domain; // nullptr: refused
    };
    const Case cases[] {
        { "https://www.Example.ORG/news/today", "example.org" },
        { "  sub.domain-name.co.uk ", "sub.domain-name.co.uk" },
        { "http://twitch.tv", "twitch.tv" },
        { "localhost", nullptr },
        { "example.c", nullptr },
        { "my_site.com", nullptr },
        { "example.com:8080", nullptr },
        { "-bad.com", nullptr },
        { "bad-.com", nullptr },
        { "", nullptr },
        { "   ", nullptr },
    };
    for (const Case& c : cases) {
        // A new rig for each row keeps a domain accepted in one row from being on offer in the
        // next.
        PickerRig rig;
        auto picker = rig.make(Kind::distractions);
        picker->load();
        const qsizetype offered = picker->state().websites.size();
        picker->setWebsiteInput(QString::fromUtf8(c.typed));
        picker->addWebsite();
        const OnboardingGroupPicker::State& s = picker->state();
        // An accepted entry empties the input field, and a new domain goes to the end of the list
        // already chosen, with no separate toggle.
        if (c.domain) {
            EXPECT_FALSE(s.websiteError) << c.typed;
            EXPECT_TRUE(s.websiteInput.isEmpty()) << c.typed;
            EXPECT_EQ(s.websites.last(), QString::fromUtf8(c.domain)) << c.typed;
            EXPECT_TRUE(s.chosenWebsites.contains(QString::fromUtf8(c.domain))) << c.typed;
        } else {
            EXPECT_TRUE(s.websiteError) << c.typed;
            // Refused text stays exactly as typed, outer spaces included, so it can be corrected
            // in place. The list keeps its earlier length.
            EXPECT_EQ(s.websiteInput, QString::fromUtf8(c.typed)) << c.typed;
            EXPECT_EQ(s.websites.size(), offered) << c.typed;
            // The next edit clears the error.
            picker->setWebsiteInput(QString::fromUtf8(c.typed) + QLatin1Char('x'));
            // The edited text need not be valid for the error to go: "localhost" becomes
            // "localhostx", which still has no dot. Text is judged in addWebsite(), not on each
            // edit.
            EXPECT_FALSE(picker->state().websiteError) << c.typed;
        }
    }
}

TEST(OnboardingGroupPicker, AnOfferedWebsiteIsChosenNotAddedTwice)
{
    PickerRig rig;
    auto picker = rig.make(Kind::distractions);
    picker->load();
    picker->setWebsiteInput(QStringLiteral("www.youtube.com"));
    picker->addWebsite();
    EXPECT_EQ(picker->state().websites.count(QStringLiteral("youtube.com")), 1);
    EXPECT_TRUE(picker->state().chosenWebsites.contains(QStringLiteral("youtube.com")));
}

TEST(OnboardingGroupPicker, TheInstalledAppsListIsReadOnceSearchedAndAddsWhatIsPicked)
{
    PickerRig rig;
    // Slack is both an installed suggestion, and so a chip after load(), and an entry in the full
    // list below. The test needs this overlap to tell adding a chip from choosing an existing one.
    rig.installed = { { QStringLiteral("slack"), QStringLiteral("Slack") } };
    rig.world.installedApps.apps = { { QStringLiteral("org.example.Game"), QStringLiteral("Game Night") },
        { QStringLiteral("slack"), QStringLiteral("Slack") },
        { QStringLiteral("org.gnome.Maps"), QStringLiteral("Maps") } };
    auto distractions = rig.make(Kind::distractions);
    auto exceptions = rig.make(Kind::exceptions);
    distractions->load();
    EXPECT_EQ(rig.world.installedApps.scans, 0); // nothing is read before the list opens

    distractions->setListingApps(true);
    EXPECT_TRUE(distractions->state().isListingApps);
    // With this source the read is over by the time setListingApps() returns, so the test needs no
    // event loop.
    EXPECT_FALSE(distractions->state().isLoadingApps);
    // The list keeps the order of the source and is not sorted by name: Maps stays behind Slack.
    EXPECT_EQ(ids(distractions->state().listedApps()),
        (QStringList {
            QStringLiteral("org.example.Game"), QStringLiteral("slack"), QStringLiteral("org.gnome.Maps") }));
    // Outer spaces and case are ignored in the search, so this text still finds "Game Night".
    distractions->setAppSearch(QStringLiteral("  gAMe "));
    EXPECT_EQ(ids(distractions->state().listedApps()), QStringList { QStringLiteral("org.example.Game") });

    // A listed app becomes a chosen chip; one already a chip is only chosen; a second click un-chooses.
    distractions->toggleListedApp(QStringLiteral("org.example.Game"), QStringLiteral("Game Night"));
    distractions->toggleListedApp(QStringLiteral("slack"), QStringLiteral("Slack"));
    // Slack keeps the place it got from load(), and the newly picked app follows it.
    EXPECT_EQ(ids(distractions->state().apps),
        (QStringList { QStringLiteral("slack"), QStringLiteral("org.example.Game") }));
    EXPECT_EQ(distractions->state().chosenApps,
        (QSet<QString> { QStringLiteral("slack"), QStringLiteral("org.example.Game") }));
    distractions->toggleListedApp(QStringLiteral("slack"), QStringLiteral("Slack"));
    EXPECT_EQ(distractions->state().chosenApps, QSet<QString> { QStringLiteral("org.example.Game") });

    // Closed and opened again: no second read.
    distractions->setListingApps(false);
    distractions->setListingApps(true);
    EXPECT_EQ(rig.world.installedApps.scans, 1);
    distractions->commitPicks();
    // Slack was un-chosen above, so its chip is not saved. The game is not in the installed map,
    // so its name has to come from the listed app.
    EXPECT_EQ(distractions->targetGroup().apps,
        (QList<GroupApp> { { QStringLiteral("org.example.Game"), QStringLiteral("Game Night") } }));

    // What the distractions took is not listed as an exception.
    exceptions->load(distractions.get());
    exceptions->setListingApps(true);
    // Slack is back among the candidates because the distractions no longer choose it; only the
    // game is held back.
    EXPECT_EQ(ids(exceptions->state().listedApps()),
        (QStringList { QStringLiteral("slack"), QStringLiteral("org.gnome.Maps") }));
}

// An item chosen as a distraction is hidden from the exceptions, except when the stored exceptions
// group already holds it. docs.google.com is in both and covers that case; meet.google.com is only
// a distraction.
TEST(OnboardingGroupPicker, WhatDistractionsTookIsNotOfferedAsAnExceptionUnlessTheGroupHoldsIt)
{
    PickerRig rig;
    rig.installed = { { QStringLiteral("spotify"), QStringLiteral("Spotify") },
        { QStringLiteral("com.slack.Slack"), QStringLiteral("Slack") } };
    rig.world.setGroups(
        { rig.group(PresetAppGroup::exceptions(), {}, { QStringLiteral("docs.google.com") }) });
    auto distractions = rig.make(Kind::distractions);
    auto exceptions = rig.make(Kind::exceptions);
    distractions->load();
    distractions->toggleApp(QStringLiteral("spotify")); // not offered there, but chosen by hand elsewhere
    distractions->setWebsiteInput(QStringLiteral("meet.google.com"));
    distractions->addWebsite();
    distractions->setWebsiteInput(QStringLiteral("docs.google.com"));
    distractions->addWebsite();

    // The distractions are never committed in this test, so the exclusion must come from the
    // picker passed in, not from the store.
    exceptions->load(distractions.get());
    // Being installed does not make an app an exception on offer: com.slack.Slack is in the map
    // but shows neither here nor after the second load.
    EXPECT_EQ(ids(exceptions->state().visibleApps()), QStringList {});
    EXPECT_FALSE(exceptions->state().visibleWebsites().contains(QStringLiteral("meet.google.com")));
    EXPECT_TRUE(exceptions->state().visibleWebsites().contains(QStringLiteral("docs.google.com")));

    distractions->toggleApp(QStringLiteral("spotify"));
    distractions->toggleWebsite(QStringLiteral("meet.google.com"));
    // Loading again works out the exclusion afresh, so items released by the distractions return
    // to the offer.
    exceptions->load(distractions.get());
    EXPECT_EQ(ids(exceptions->state().visibleApps()), QStringList { QStringLiteral("spotify") });
    EXPECT_TRUE(exceptions->state().visibleWebsites().contains(QStringLiteral("meet.google.com")));
}

TEST(OnboardingGroupPicker, CommittingSavesOnlyAChangeAndNeverEmptiesDistractions)
{
    const GroupApp slack { QStringLiteral("slack"), QStringLiteral("Slack") };
    const GroupApp music { QStringLiteral("spotify"), QStringLiteral("Spotify") };
    // One row per commit. The change runs between load() and the commit; apps and websites are
    // compared only when saves is true, so the other rows leave them empty.
    struct Case
    {
        const char* name;
        Kind kind;
        QList<GroupApp> storedApps;
        QStringList storedWebsites;
        std::function<void(OnboardingGroupPicker&)> change;
        bool saves;
        QList<GroupApp> apps;
        QStringList websites;
    };
    const auto none = [](OnboardingGroupPicker&) {};
    // Emptying is treated differently by kind: with the last exception gone the empty group is
    // saved, but distractions with nothing chosen leave the stored slack and reddit.com as they
    // were.
    const Case cases[] {
        { "unchanged", Kind::distractions, { slack }, { QStringLiteral("reddit.com") }, none, false, {}, {} },
        { "distractions emptied", Kind::distractions, { slack }, { QStringLiteral("reddit.com") },
            [](OnboardingGroupPicker& p) {
                p.toggleApp(QStringLiteral("slack"));
                p.toggleWebsite(QStringLiteral("reddit.com"));
            },
            false, {}, {} },
        { "exceptions emptied", Kind::exceptions, { music }, {},
            [](OnboardingGroupPicker& p) { p.toggleApp(QStringLiteral("spotify")); }, true, {}, {} },
        { "picks in offered order", Kind::distractions, {}, {},
            [](OnboardingGroupPicker& p) {
                // Toggled before youtube.com on purpose: the saved list has youtube.com first,
                // following the order of the offer and not of the clicks.
                p.toggleWebsite(QStringLiteral("twitch.tv"));
                p.toggleWebsite(QStringLiteral("youtube.com"));
                p.toggleApp(QStringLiteral("slack"));
            },
            true, { slack }, { QStringLiteral("youtube.com"), QStringLiteral("twitch.tv") } },
    };
    for (const Case& c : cases) {
        PickerRig rig;
        rig.installed = { { QStringLiteral("slack"), QStringLiteral("Slack") } };
        const PresetAppGroup& preset
            = c.kind == Kind::distractions ? PresetAppGroup::distractions() : PresetAppGroup::exceptions();
        // A row with nothing stored runs on the empty built-in groups that the rig loaded.
        if (!c.storedApps.isEmpty() || !c.storedWebsites.isEmpty())
            rig.world.setGroups({ rig.group(preset, c.storedApps, c.storedWebsites) });
        const std::optional<AppGroup> before = rig.stored(preset.id);
        auto picker = rig.make(c.kind);
        picker->commitPicks(); // never shown: nothing to save
        // An unloaded picker has not taken over the stored choice yet. Were its commit to go
        // through, the exceptions row would lose Spotify, since that kind may be saved empty.
        EXPECT_EQ(rig.stored(preset.id), before) << c.name;
        picker->load();
        c.change(*picker);
        rig.world.clock.advance(60);
        picker->commitPicks();
        const std::optional<AppGroup> after = rig.stored(preset.id);
        if (!c.saves) {
            EXPECT_EQ(after, before) << c.name;
            continue;
        }
        ASSERT_TRUE(after) << c.name;
        EXPECT_EQ(after->apps, c.apps) << c.name;
        EXPECT_EQ(after->websites, c.websites) << c.name;
        // The clock moved 60 seconds after load(), so this time can only have been stamped by the
        // second commit.
        EXPECT_EQ(after->updatedAt, rig.world.clock.now()) << c.name;
        EXPECT_EQ(after->name, preset.name) << c.name;
        EXPECT_EQ(rig.errors, 0) << c.name;
    }
}

} // namespace
} // namespace tarnwick::test
