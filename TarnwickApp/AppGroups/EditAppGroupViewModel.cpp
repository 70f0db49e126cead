/*
 * Holds one editing session of a group. Each setter changes a copy of the State through update,
 * derived recomputes the title, the name check, the save permission and the app rows, and
 * stateChanged goes out only if something differs. Changes of the service's groups take the same
 * path with an empty change. Saving builds a group from the State and hands it to the service;
 * success closes the editor, failure keeps it open.
 */
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Graphemes.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QCoroTask>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>
#include <exception>

namespace tarnwick {

namespace {

// isSpace accepts line breaks too, so the breaking characters are taken out one by one.
bool isBlank(QChar c)
{
    return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar(0x2028)
        && c != QChar(0x2029) && c != QChar(0x85) && c != QChar(0x0B) && c != QChar(0x0C);
}

// The search text loses its surrounding spaces and tabs, not its line breaks.
QString trimmedOfBlanks(const QString& text)
{
    // A space, a tab, "Mail", a line feed and a space make 8 characters: start stops at 2, end at
    // 7, and "Mail" with its line feed remains. Text made of blanks alone gives an empty string,
    // since start meets end.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

EditAppGroupViewModel::EditAppGroupViewModel(std::optional<AppGroup> original,
    AppGroupEditorPlacement placement, AppGroupService& appGroupService, ViewManager& viewManager,
    InstalledApps& installedApps, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_original(std::move(original))
    , m_placement(placement)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_installedApps(installedApps)
    , m_clock(clock)
    , m_draftId(m_original ? m_original->id : QUuid::createUuid())
{
    State state;
    if (m_original) {
        state.name = m_original->name;
        state.blockType = m_original->blockType;
        state.apps = m_original->apps;
        state.websites = m_original->websites;
        state.blocksWebsites = m_original->blocksWebsites;
    }
    m_state = derived(std::move(state));
    // Another group saved or deleted elsewhere can take or free the typed name.
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &EditAppGroupViewModel::refresh);
}

EditAppGroupViewModel::~EditAppGroupViewModel() = default;

bool EditAppGroupViewModel::isExceptions() const
{
    return m_original && m_original->id == PresetAppGroup::exceptions().id;
}

bool EditAppGroupViewModel::isPreset() const
{
    return m_original && m_original->isPreset();
}

AppGroup EditAppGroupViewModel::draftFrom(const State& state) const
{
    const QDateTime now = m_clock.now();
    AppGroup draft;
    // For a new group this id differs on every call, so derived puts m_draftId over it. A stored
    // group keeps its id and creation time, and only updatedAt moves.
    draft.id = m_original ? m_original->id : QUuid::createUuid();
    draft.name = state.name.trimmed();
    draft.blockType = state.blockType;
    draft.apps = state.apps;
    draft.websites = state.websites;
    draft.blocksWebsites = state.blocksWebsites;
    draft.createdAt = m_original ? m_original->createdAt : now;
    draft.updatedAt = now;
    return draft;
}

AppGroup EditAppGroupViewModel::draftGroup() const
{
    return draftFrom(m_state);
}

EditAppGroupViewModel::State EditAppGroupViewModel::derived(State state) const
{
    AppGroup draft = draftFrom(state);
    draft.id = m_draftId;

    // A stored group keeps its stored name as the title while the name is edited; the title of a
    // new group follows the typing.
    state.title = m_original ? PresetAppGroup::displayName(m_original->id, m_original->name) : state.name;
    state.isNameTaken = m_appGroupService.isNameTaken(draft.name, draft.id);
    state.canSave
        = AppGroupRules::isValidNameLength(draft.name) && draft.hasSomethingToBlock() && !state.isNameTaken;

    // Chosen apps come first and are listed even when the scan did not find them. Chosen B with
    // installed A, B, C gives B, A, C; the match is by bundleID, so B does not appear twice.
    QList<GroupApp> visible = state.apps;
    for (const GroupApp& app : std::as_const(state.installedApps)) {
        const bool chosen = std::any_of(state.apps.cbegin(), state.apps.cend(),
            [&](const GroupApp& c) { return c.bundleID == app.bundleID; });
        if (!chosen)
            visible.append(app);
    }
    const QString search = trimmedOfBlanks(state.appSearch);
    if (!search.isEmpty()) {
        visible.removeIf(
            [&](const GroupApp& app) { return !app.name.contains(search, Qt::CaseInsensitive); });
    }
    if (m_keepsListOrder) {
        // Picking leaves every row where it was, so the row under the pointer never moves; the list
        // takes the chosen-first order again when it is built anew (a search, a new scan).
        QHash<QString, qsizetype> place;
        for (qsizetype i = 0; i < m_state.visibleInstalledApps.size(); ++i)
            place.insert(m_state.visibleInstalledApps[i].bundleID, i);
        // Rows A, B, C with C just picked are rebuilt as C, A, B; their old places 2, 0, 1 sort
        // them back to A, B, C. A row not shown before gets -1 and goes to the front, and the
        // stable sort keeps such rows in the order they were built.
        std::stable_sort(visible.begin(), visible.end(), [&](const GroupApp& a, const GroupApp& b) {
            return place.value(a.bundleID, -1) < place.value(b.bundleID, -1);
        });
    }
    state.visibleInstalledApps = std::move(visible);
    return state;
}

// The change works on a copy, so m_state still holds the rows on screen while derived looks up
// their old places; it must not be replaced before that.
template <typename Change> void EditAppGroupViewModel::update(Change change)
{
    State next = m_state;
    change(next);
    next = derived(std::move(next));
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void EditAppGroupViewModel::refresh()
{
    update([](State&) {});
}

QList<GroupApp> EditAppGroupViewModel::visibleInstalledApps() const
{
    return m_state.visibleInstalledApps;
}

bool EditAppGroupViewModel::containsApp(const QString& bundleID) const
{
    return std::any_of(m_state.apps.cbegin(), m_state.apps.cend(),
        [&](const GroupApp& app) { return app.bundleID == bundleID; });
}

QIcon EditAppGroupViewModel::icon(const QString& bundleID) const
{
    return m_installedApps.icon(bundleID);
}

void EditAppGroupViewModel::setName(const QString& name)
{
    update([&](State& s) { s.name = name; });
}

void EditAppGroupViewModel::setBlockType(AppGroupBlockingType blockType)
{
    update([&](State& s) { s.blockType = blockType; });
}

void EditAppGroupViewModel::setBlocksWebsites(bool blocksWebsites)
{
    update([&](State& s) { s.blocksWebsites = blocksWebsites; });
}

void EditAppGroupViewModel::setAppSearch(const QString& search)
{
    update([&](State& s) { s.appSearch = search; });
}

void EditAppGroupViewModel::setWebsiteInput(const QString& input)
{
    update([&](State& s) { s.websiteInput = input; });
}

void EditAppGroupViewModel::setWebsiteError(bool error)
{
    update([&](State& s) { s.websiteError = error; });
}

void EditAppGroupViewModel::setInstalledApps(const QList<GroupApp>& apps)
{
    update([&](State& s) { s.installedApps = apps; });
}

void EditAppGroupViewModel::setLoadingApps(bool loading)
{
    update([&](State& s) { s.isLoadingApps = loading; });
}

void EditAppGroupViewModel::toggleApp(const QString& bundleID, const QString& name)
{
    // The flag has to be set while update runs derived. The rollback resets it on every way out,
    // so a later search or scan orders the list anew.
    const QScopedValueRollback keep(m_keepsListOrder, true);
    update([&](State& s) {
        const auto it = std::find_if(
            s.apps.begin(), s.apps.end(), [&](const GroupApp& app) { return app.bundleID == bundleID; });
        if (it != s.apps.end())
            s.apps.erase(it);
        else
            s.apps.append(GroupApp { bundleID, name });
    });
}

void EditAppGroupViewModel::removeApp(const QString& bundleID)
{
    const QScopedValueRollback keep(m_keepsListOrder, true);
    update([&](State& s) { s.apps.removeIf([&](const GroupApp& app) { return app.bundleID == bundleID; }); });
}

void EditAppGroupViewModel::addPickedApps(const QList<QUrl>& urls)
{
    // One update covers all files, so the view gets at most one signal. The check below runs
    // against the growing s.apps, so an application picked twice is added once.
    update([&](State& s) {
        for (const QUrl& url : urls) {
            const std::optional<GroupApp> app = m_installedApps.appFromBundle(url);
            if (!app)
                continue;
            const bool chosen = std::any_of(s.apps.cbegin(), s.apps.cend(),
                [&](const GroupApp& c) { return c.bundleID == app->bundleID; });
            if (!chosen)
                s.apps.append(*app);
        }
    });
}

void EditAppGroupViewModel::addWebsite()
{
    const QString domain = AppGroupRules::normalizedDomain(m_state.websiteInput);
    // Validity is judged on the normalised text. A rejected input stays in the field for
    // correction; a domain already in the list still clears the field and the error but is not
    // added again.
    if (!AppGroupRules::isValidDomain(domain)) {
        setWebsiteError(true);
        return;
    }
    update([&](State& s) {
        s.websiteError = false;
        s.websiteInput.clear();
        if (!s.websites.contains(domain))
            s.websites.append(domain);
    });
}

void EditAppGroupViewModel::removeWebsite(const QString& host)
{
    update([&](State& s) { s.websites.removeAll(host); });
}

void EditAppGroupViewModel::loadInstalledApps()
{
    // A scan answered after a newer one started, or after the editor went, is dropped.
    const int epoch = ++m_scanEpoch;
    QPointer<EditAppGroupViewModel> self(this);
    // The values are parameters and not captures: a coroutine copies its parameters into its
    // frame, while captures live in the lambda object, which is gone after this statement. The
    // InstalledApps object goes in by reference and has to outlive the scan.
    [](QPointer<EditAppGroupViewModel> self, InstalledApps& installed, int epoch) -> QCoro::Task<> {
        QList<GroupApp> apps = co_await installed.scan();
        // After two calls the counter is 2, so the answer carrying 1 is dropped and the one
        // carrying 2 is kept. self is tested first because m_scanEpoch cannot be read once the
        // editor is destroyed.
        if (!self || self->m_scanEpoch != epoch)
            co_return;
        // The apps are set before the loading flag falls, so no signal reports loading as over
        // while the new list is still to come.
        self->setInstalledApps(apps);
        self->setLoadingApps(false);
    }(self, m_installedApps, epoch);
}

void EditAppGroupViewModel::save()
{
    try {
        m_appGroupService.save(draftGroup());
    } catch (...) {
        m_viewManager.present(AppPopup::errorSheet(std::current_exception()), true);
        return;
    }
    close();
}

void EditAppGroupViewModel::close()
{
    if (m_placement == AppGroupEditorPlacement::sheet) {
        m_viewManager.dismissPopup();
    } else {
        showAppGroupEditor(m_viewManager, std::nullopt);
    }
}

void EditAppGroupViewModel::requestDelete()
{
    if (!m_original)
        return;
    // Passes the stored group, not the unsaved changes, along with the placement that tells the
    // confirmation where cancelling leads.
    m_viewManager.present(AppGroupsPopups::deleteAppGroup(*m_original, m_placement), true);
}

} // namespace tarnwick
