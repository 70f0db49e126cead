// The account screens in the gallery, in their states, over sample services that reach no backend.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/Account/AccountMismatchViewModel.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/SignInViewModel.h"
#include "TarnwickApp/Screens/Account/AccountMismatchView.h"
#include "TarnwickApp/Screens/Account/SignInView.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"

#include <QVBoxLayout>
#include <memory>

namespace tarnwick {
namespace {

// Stands in for the existing account's address when mismatch() is asked for long emails, to show
// how the view copes with a text that has few places to wrap.
const QString kLongEmail
    = QStringLiteral("maximiliana.fernandez-castellanos.de.la.pena@correo-ejemplo.example.com");

enum class SignInSample
{
    empty,
    invalidEmail,
    filled,
    failed,
    working,
    browser
};

// Builds one sign-in popup in the wanted state. The holder is handed to the sample world as its
// parent, and the world to the model, so the returned widget carries everything the view refers
// to.
QWidget* signIn(const GalleryContext& context, SignInSample sample)
{
    auto* holder = new QWidget;
    auto* world = new fakes::SampleWorld(context.clock.now(), holder);
    // Every sign-in waits for an answer the picture gives, or never gets one.
    world->account.auth.holdSignIn = true;
    world->account.auth.holdBrowser = true;
    auto* model = new SignInViewModel(*world->account.service, world->account.tracker, world);
    switch (sample) {
    case SignInSample::empty:
        break;
    // The domain has no dot, and the password stays unset, so the address alone accounts for what
    // this sample shows.
    case SignInSample::invalidEmail:
        model->setEmail(QStringLiteral("robin@example"));
        break;
    case SignInSample::filled:
        model->setEmail(QStringLiteral("robin@example.com"));
        model->setPassword(QStringLiteral("correct horse"));
        break;
    case SignInSample::failed:
        model->setEmail(QStringLiteral("robin@example.com"));
        model->setPassword(QStringLiteral("wrong"));
        // The hold set above is lifted for this sample alone, because a held sign-in would never
        // reach its error. Both this and the queued failure must be in place before submit(),
        // which starts the attempt.
        world->account.auth.holdSignIn = false;
        world->account.auth.failNext(QStringLiteral("signIn"),
            std::make_exception_ptr(AuthError::of(AuthError::Kind::invalidCredentials)));
        model->submit();
        break;
    // Submits the same details as a good sign-in while the hold is still on, so the model stays in
    // the middle of its work.
    case SignInSample::working:
        model->setEmail(QStringLiteral("robin@example.com"));
        model->setPassword(QStringLiteral("correct horse"));
        model->submit();
        break;
    case SignInSample::browser:
        model->startAppleSignIn();
        break;
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(new SignInView(*model)));
    return holder;
}

// Puts several states side by side. Each sample gets a world and model of its own, so a failure
// queued or a hold lifted for one can't change its neighbours.
QWidget* signInRow(const GalleryContext& context, std::initializer_list<SignInSample> samples)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    for (SignInSample sample : samples)
        row->addWidget(signIn(context, sample));
    return row;
}

// Builds the popup for a local account that differs from the one signed in. Just the existing
// account's address changes with longEmails; the signed-in one stays the same in each picture.
QWidget* mismatch(const GalleryContext& context, bool working, bool longEmails)
{
    auto* holder = new QWidget;
    auto* world = new fakes::SampleWorld(context.clock.now(), holder);
    // Must run before the working branch below, which takes the first store the factory made:
    // front() on an empty container is undefined.
    world->persistence.loadContainerIfNeeded();
    const Account existing { QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001")),
        QStringLiteral("robin"), longEmails ? kLongEmail : QStringLiteral("robin@example.com"), QString() };
    const Account signedIn { QUuid::fromString(QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002")),
        QStringLiteral("sam"), QStringLiteral("sam.work@example.org"), QString() };
    auto* model = new AccountMismatchViewModel(
        existing, signedIn, world->migrate, *world->account.service, world->viewManager, world);
    if (working) {
        // Wiping the local store never ends while the picture is taken.
        auto* never = new fakes::ShellGate;
        // The world owns the gate, so the gate stays valid for as long as the store that waits on
        // it.
        never->setParent(world);
        // Set before the choice is made, since chooseNewAccount() starts the wipe that has to find
        // the gate.
        world->storeFactory.made.front()->destroyGate = never;
        model->chooseNewAccount();
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(new AccountMismatchView(*model)));
    return holder;
}

} // namespace

// Registers builders, not widgets: the lambdas capture nothing and create a new world from the
// context each time they are called. The working and long-email pictures are added directly,
// without the Spanish helper.
void registerAccountGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(
        registry, QStringLiteral("account-sign-in"), {}, [](const GalleryContext& context) {
            return signInRow(
                context, { SignInSample::empty, SignInSample::invalidEmail, SignInSample::filled });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("account-sign-in-states"), {}, [](const GalleryContext& context) {
            return signInRow(context, { SignInSample::failed, SignInSample::working, SignInSample::browser });
        });
    gallery::addWithSpanish(registry, QStringLiteral("account-mismatch"), {},
        [](const GalleryContext& context) { return mismatch(context, false, false); });
    registry.add({ QStringLiteral("account-mismatch-working"), {},
        [](const GalleryContext& context) { return mismatch(context, true, false); }, std::nullopt });
    registry.add({ QStringLiteral("account-mismatch-long"), {},
        [](const GalleryContext& context) { return mismatch(context, false, true); }, std::nullopt });
}

} // namespace tarnwick
