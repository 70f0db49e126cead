// The lockers screens in the gallery, with sample lockers: one administered with requests, one joined,
// a full one.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/Screens/Lockers/CreateLockerView.h"
#include "TarnwickApp/Screens/Lockers/EditLockerView.h"
#include "TarnwickApp/Screens/Lockers/JoinLockerView.h"
#include "TarnwickApp/Screens/Lockers/LockerConfirmView.h"
#include "TarnwickApp/Screens/Lockers/LockerInviteCardView.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickApp/Screens/Lockers/LockersPageView.h"
#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"
#include "TarnwickApp/Social/EditLockerPopupViewModel.h"
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"
#include "TarnwickApp/Social/LockerConfirmViewModel.h"
#include "TarnwickApp/Social/LockerDetailViewModel.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/testing/LockersWorld.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickSocial/LockerInviteViewModel.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

using fakes::LockersWorld;

// The views get this as their copy callback; dropping the text keeps a picture from changing the
// clipboard of whoever runs the gallery.
void noCopy(const QString&) { }

// QCoro::waitFor never leaves its loop when the task throws.
template <typename T> QCoro::Task<> lockersGalleryQuietly(QCoro::Task<T> task)
{
    // Catching everything lets the wrapper finish normally, so a wait on it ends. The price is
    // silence: the caller learns nothing of a failure, and the picture shows whatever state the
    // task left behind.
    try {
        co_await std::move(task);
    } catch (...) { }
}

// A page over its own world, which the returned widget owns.
QWidget* lockersPageOver(
    const GalleryContext& context, const std::function<void(LockersWorld&)>& fill, bool backend = true)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* world = new LockersWorld(gallery::now(), holder);
    // Runs before the model exists, so the sign-in, the loaded lockers and even a detail asked for
    // through the view manager are already in the world when the model and the page are built on
    // it.
    fill(*world);
    auto* model = new LockersViewModel(
        world->lockers, *world->account.service, world->viewManager, world->network, backend, holder);
    layout->addWidget(
        new LockersPageView(*model, context.images, world->ticks, world->clock, noCopy, holder));
    return holder;
}

QWidget* lockersPage(const GalleryContext& context)
{
    return lockersPageOver(context, [](LockersWorld& world) {
        world.addSampleLockers();
        world.signInAndLoad();
    });
}

QWidget* lockersPageStates(const GalleryContext& context)
{
    // Signed out, a failed first load.
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    const std::function<void(LockersWorld&)> fills[] = {
        [](LockersWorld&) {},
        [](LockersWorld& world) {
            // Failures are keyed by the name of the repository call, so the key has to match it
            // exactly. It is planted before signInAndLoad because the load it breaks runs in
            // there.
            world.repository.failures[QStringLiteral("fetchLockers")]
                = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
            world.signInAndLoad();
        },
    };
    for (const auto& fill : fills) {
        QWidget* page = lockersPageOver(context, fill);
        // A scrolling page asks for little height of its own: give it the picture's.
        page->setMinimumHeight(260);
        row->addWidget(page, 1);
    }
    return row;
}

QWidget* lockersPageEmpty(const GalleryContext& context)
{
    return lockersPageOver(context, [](LockersWorld& world) { world.signInAndLoad(); });
}

// The detail of the administered sample locker (or the joined one), loaded, with its code known.
QWidget* lockerDetailOver(const GalleryContext& context, bool admin)
{
    return lockersPageOver(context, [admin](LockersWorld& world) {
        const Locker mine = world.addSampleLockers();
        world.repository.codes.insert(mine.id, QStringLiteral("K7M2PQRS"));
        world.signInAndLoad();
        // Starts from the administered locker and switches to the joined one by its sample name.
        // The summaries come from the load, hence the search follows signInAndLoad. If no summary
        // were called "book club", id would stay on the administered locker and the member picture
        // would quietly show that one.
        QUuid id = mine.id;
        if (!admin) {
            for (const LockerSummary& summary : world.lockers.lockerSummaries())
                if (summary.name == QStringLiteral("book club"))
                    id = summary.id;
        }
        QCoro::waitFor(lockersGalleryQuietly(world.lockers.fetchLocker(id)));
        // No view model exists yet at this point: the request is left with the view manager, and
        // the LockersViewModel built afterwards over the same manager takes it from there.
        world.viewManager.showDetail(SharedPayload::of(OpenLocker { id }));
    });
}

QWidget* lockerDetailAdmin(const GalleryContext& context)
{
    return lockerDetailOver(context, true);
}

QWidget* lockerDetailMember(const GalleryContext& context)
{
    return lockerDetailOver(context, false);
}

// Builds its page by hand instead of through lockersPageOver, which returns only the widget:
// opening a member needs the view model itself. The order is load, showLocker, then openMember,
// since the member is opened on the detail that showLocker brings up.
QWidget* lockerMemberDetail(const GalleryContext& context)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* world = new LockersWorld(gallery::now(), holder);
    const Locker mine = world->addSampleLockers();
    world->signInAndLoad();
    QCoro::waitFor(lockersGalleryQuietly(world->lockers.fetchLocker(mine.id)));
    auto* model = new LockersViewModel(
        world->lockers, *world->account.service, world->viewManager, world->network, true, holder);
    model->showLocker(mine.id);
    // Index 1 is the second member, so the sample locker must keep at least two. Should there be
    // no detail, this step is skipped and the page is drawn without the member.
    if (LockerDetailViewModel* detail = model->detail())
        detail->openMember(mine.members[1].id);
    layout->addWidget(
        new LockersPageView(*model, context.images, world->ticks, world->clock, noCopy, holder));
    return holder;
}

QWidget* inviteCards(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    column->setFixedWidth(520);
    auto codeAction = [](QUuid) -> QCoro::Task<QString> { co_return QStringLiteral("K7M2PQRS"); };
    // The co_return after the throw is never reached but has to stay: it makes the lambda a
    // coroutine, so the error travels inside the task and surfaces when that is awaited. Without
    // it the exception would leave the call itself, before there was a task.
    auto failing = [](QUuid) -> QCoro::Task<QString> {
        throw LockerError::of(LockerError::Kind::notAdmin);
        co_return QString();
    };
    // Never answers: the card stays on its placeholders.
    auto* gate = new tarnwick::testing::CallGate;
    gate->setParent(column);
    gate->closed = true;
    auto pending = [gate](QUuid) -> QCoro::Task<QString> {
        co_await gate->pass();
        co_return QString();
    };
    // Loaded; a failed reset; a reset under way; placeholders; a load that failed.
    auto* loaded = new LockerInviteViewModel(QUuid::createUuid(), codeAction, codeAction, column);
    QCoro::waitFor(loaded->fetchCode());
    auto* copiedCard = new LockerInviteCardView(*loaded, noCopy);
    column->addWidget(copiedCard);
    // The first action answers fetchCode, the second resetCode. Here the fetch succeeds and the
    // reset throws, so the card has both a code and a reset error; the fetch must come first for
    // that.
    auto* resetFailed = new LockerInviteViewModel(QUuid::createUuid(), codeAction, failing, column);
    QCoro::waitFor(resetFailed->fetchCode());
    QCoro::waitFor(resetFailed->resetCode());
    column->addWidget(new LockerInviteCardView(*resetFailed, noCopy));
    auto* resetting = new LockerInviteViewModel(QUuid::createUuid(), codeAction, pending, column);
    QCoro::waitFor(resetting->fetchCode());
    // Started but not waited for, since the closed gate would keep waitFor in its loop forever. A
    // QCoro task runs at once up to its first suspension, so the reset is already under way when
    // the card is built.
    resetting->resetCode();
    column->addWidget(new LockerInviteCardView(*resetting, noCopy));
    auto* loading = new LockerInviteViewModel(QUuid::createUuid(), pending, pending, column);
    column->addWidget(new LockerInviteCardView(*loading, noCopy));
    auto* broken = new LockerInviteViewModel(QUuid::createUuid(), failing, failing, column);
    // Waited for without lockersGalleryQuietly, which works only as long as fetchCode keeps the
    // action's exception to itself.
    QCoro::waitFor(broken->fetchCode());
    column->addWidget(new LockerInviteCardView(*broken, noCopy));
    return column;
}

// The invite card with its reset confirmation open over the window.
QWidget* inviteResetConfirmation(const GalleryContext&)
{
    auto* holder = new QWidget;
    holder->resize(560, 420);
    auto* model = new LockerInviteViewModel(
        QUuid::createUuid(), [](QUuid) -> QCoro::Task<QString> { co_return QStringLiteral("K7M2PQRS"); },
        [](QUuid) -> QCoro::Task<QString> { co_return QStringLiteral("N3W4C0DE"); }, holder);
    QCoro::waitFor(model->fetchCode());
    auto* card = new LockerInviteCardView(*model, [](const QString&) {});
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(card);
    layout->addStretch(1);
    // Clicked last, once the layout has put the card into the holder, so that the confirmation
    // opens over the right window. The button is found by its object name; if that lookup fails,
    // the picture is just the card.
    if (auto* reset = card->findChild<QAbstractButton*>(LockersIds::resetCode))
        reset->click();
    return holder;
}

QWidget* lockerConfirms(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    auto* world = new LockersWorld(gallery::now(), row);
    const QUuid id = QUuid::createUuid();
    const QString name = QStringLiteral("The extraordinarily long lock-in");
    const LockerMember member
        = world->member(QStringLiteral("Maximiliana-Guadalupe"), std::nullopt, LockerRole::member);
    // The three confirmations share one id and name; only the removal also needs the member. None
    // is carried out here, so the id need not belong to a locker in the world.
    for (const LockerConfirmation& confirmation : { LockerConfirmation::leave(id, name),
             LockerConfirmation::disband(id, name), LockerConfirmation::removeMember(id, name, member) }) {
        auto* model = new LockerConfirmViewModel(confirmation, world->lockers, world->viewManager, row);
        row->addWidget(new PopupSheet(new LockerConfirmView(*model)));
    }
    return row;
}

QWidget* createLockerPopups(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    auto* world = new LockersWorld(gallery::now(), row);
    world->signInAndLoad();
    // Has to come before created->create() below: the code is stored under the id the repository
    // has ready for the next locker, so the invite card of the new one finds it. The first form is
    // never submitted and uses up no id.
    world->repository.codes.insert(world->repository.nextLockerId, QStringLiteral("K7M2PQRS"));
    // The form with a long name; the locker being made; the summary with its invite card; the limit.
    auto* form = world->factory.makeCreateLockerViewModel().release();
    // The factory hands out a smart pointer; release() and setParent pass the ownership to the
    // row, which keeps the model alive for the view that refers to it.
    form->setParent(row);
    form->setName(QStringLiteral("Morning study group"));
    form->setDescription(QStringLiteral("Deep work before lunch, every weekday."));
    row->addWidget(new PopupSheet(new CreateLockerView(*form, noCopy)));
    auto* created = world->factory.makeCreateLockerViewModel().release();
    created->setParent(row);
    created->setName(QStringLiteral("Night owls"));
    created->setDescription(QStringLiteral("Late sessions, no scrolling."));
    // Creating is waited for, so the view is built on the finished summary. Only then is there an
    // invite model to fetch a code with; the null test covers a creation that produced none.
    QCoro::waitFor(created->create());
    if (LockerInviteViewModel* invite = created->inviteViewModel())
        QCoro::waitFor(invite->fetchCode());
    row->addWidget(new PopupSheet(new CreateLockerView(*created, noCopy)));
    // Closed only now because the creation above goes through the same repository and was waited
    // for; with the gate shut earlier it would never return. From here on submit() starts a
    // creation that hangs, which keeps the popup busy.
    world->repository.gate.closed = true;
    auto* making = world->factory.makeCreateLockerViewModel().release();
    making->setParent(row);
    making->setName(QStringLiteral("Morning study group"));
    making->setDescription(QStringLiteral("Deep work before lunch, every weekday."));
    making->submit();
    // Built after the summary because of the gate, but placed at index 1, giving the order form,
    // making, summary; the limit popup is then appended as the fourth.
    row->boxLayout()->insertWidget(1, new PopupSheet(new CreateLockerView(*making, noCopy)));
    // Made directly, with false as the first argument, to get the limit popup without filling the
    // world with lockers. The row owns this model through the last argument.
    auto* limited = new CreateLockerPopupViewModel(
        std::make_unique<CreateLockerViewModel>(
            false, [](CreateLockerDto) -> QCoro::Task<Locker> { co_return Locker {}; }),
        {}, {}, {}, row);
    row->addWidget(new PopupSheet(new CreateLockerView(*limited, noCopy)));
    return row;
}

QWidget* editLockerPopup(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    auto* world = new LockersWorld(gallery::now(), row);
    const Locker mine = world->addSampleLockers();
    // Both edit models start from the same local locker and neither is saved, so the second is
    // unaffected by the name given to the first.
    auto* changed = world->factory.makeEditLockerViewModel(mine).release();
    changed->setParent(row);
    changed->setName(QStringLiteral("Morning study group, weekdays"));
    row->addWidget(new PopupSheet(new EditLockerView(*changed)));
    auto* invalid = world->factory.makeEditLockerViewModel(mine).release();
    invalid->setParent(row);
    invalid->setName(QStringLiteral("Mo"));
    row->addWidget(new PopupSheet(new EditLockerView(*invalid)));
    return row;
}

// The join popup on one page.
QWidget* joinOn(LockersWorld& world, QWidget* parent, std::optional<QString> text, bool submit)
{
    auto* model = world.factory.makeJoinLockerViewModel(std::move(text)).release();
    model->setParent(parent);
    if (submit)
        model->submit();
    return new PopupSheet(new JoinLockerView(*model));
}

QWidget* joinLockerPopups(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* world = new LockersWorld(gallery::now(), column);
    world->signInAndLoad();
    // The repository holds a single preview, which is altered between the popups below. Each popup
    // therefore has to be made while the preview is in its state; setting everything up first
    // would give them all the last one.
    world->repository.preview = { QUuid::createUuid(), QStringLiteral("The extraordinarily long lock-in"),
        QStringLiteral("Deep work before lunch, every weekday. Phones in the drawer."), 7,
        LockerInvitePreview::Status::none };
    auto* top = new RowView(Qt::AlignTop, &ThemeSpacing::lg, column);
    top->addWidget(joinOn(*world, top, std::nullopt, false));
    top->addWidget(joinOn(*world, top, QStringLiteral("https://example.com/locker-invite?code=no"), true));
    top->addWidget(joinOn(*world, top, QStringLiteral("K7M2PQRS"), false));
    column->addWidget(top);
    auto* bottom = new RowView(Qt::AlignTop, &ThemeSpacing::lg, column);
    world->repository.preview.memberCount = 20;
    bottom->addWidget(joinOn(*world, bottom, QStringLiteral("K7M2PQRS"), false));
    world->repository.preview.status = LockerInvitePreview::Status::pending;
    bottom->addWidget(joinOn(*world, bottom, QStringLiteral("K7M2PQRS"), false));
    world->repository.failures[QStringLiteral("fetchInvitePreview")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::inviteNotFound));
    bottom->addWidget(joinOn(*world, bottom, QStringLiteral("K7M2PQRS"), false));
    column->addWidget(bottom);
    // Finding a code, and asking to join: the acting button busy.
    auto* busy = new RowView(Qt::AlignTop, &ThemeSpacing::lg, column);
    // Undoes the planted error, the 20 members and the pending status; left in place, they would
    // carry over into the two busy popups.
    world->repository.failures.clear();
    world->repository.preview.memberCount = 7;
    world->repository.preview.status = LockerInvitePreview::Status::none;
    auto* asking = world->factory.makeJoinLockerViewModel(QStringLiteral("K7M2PQRS")).release();
    asking->setParent(busy);
    // The asking model is made while the gate is open, so its preview can arrive, and the gate is
    // closed before sendRequest, so the request hangs. The joinOn that follows meets the closed
    // gate already at its lookup, which is why it shows the search instead.
    world->repository.gate.closed = true;
    asking->sendRequest();
    busy->addWidget(joinOn(*world, busy, QStringLiteral("K7M2PQRS"), false));
    busy->addWidget(new PopupSheet(new JoinLockerView(*asking)));
    column->addWidget(busy);
    return column;
}

} // namespace

void registerLockersGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("lockers-page"), { 900, 760 }, lockersPage);
    gallery::addWithSpanish(registry, QStringLiteral("lockers-page-empty"), { 900, 560 }, lockersPageEmpty);
    gallery::addWithSpanish(
        registry, QStringLiteral("lockers-page-states"), { 1100, 300 }, lockersPageStates);
    gallery::addWithSpanish(
        registry, QStringLiteral("locker-detail-admin"), { 900, 1400 }, lockerDetailAdmin);
    gallery::addWithSpanish(
        registry, QStringLiteral("locker-detail-member"), { 900, 900 }, lockerDetailMember);
    gallery::addWithSpanish(
        registry, QStringLiteral("locker-member-detail"), { 900, 600 }, lockerMemberDetail);
    // The width matches the column's fixed 520 in inviteCards; the two change together.
    gallery::addWithSpanish(registry, QStringLiteral("locker-invite-cards"), { 520, 0 }, inviteCards);
    gallery::addWithSpanish(
        registry, QStringLiteral("locker-invite-reset"), { 560, 420 }, inviteResetConfirmation);
    gallery::addWithSpanish(registry, QStringLiteral("locker-confirms"), {}, lockerConfirms);
    gallery::addWithSpanish(registry, QStringLiteral("create-locker"), {}, createLockerPopups);
    gallery::addWithSpanish(registry, QStringLiteral("edit-locker"), {}, editLockerPopup);
    gallery::addWithSpanish(registry, QStringLiteral("join-locker"), {}, joinLockerPopups);
}

} // namespace tarnwick
