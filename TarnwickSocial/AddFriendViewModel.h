#pragma once

#include "TarnwickCore/Social/Friend.h"
#include "TarnwickCore/Social/FriendError.h"

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

// A page of the add-friend popup. Preview pages compare their previews; error pages the localised
// descriptions of their errors.
struct AddFriendPage
{
    enum class Kind
    {
        loading,
        notFound,
        isSelf,
        alreadyFriends,
        preview,
        sending,
        sent,
        accepted,
        pending,
        limitReached,
        error
    };

    Kind kind = Kind::loading;
    std::optional<FriendInvitePreview> preview;
    std::exception_ptr error;

    static AddFriendPage of(Kind kind) { return { kind, std::nullopt, nullptr }; }
    static AddFriendPage withPreview(Kind kind, FriendInvitePreview preview)
    {
        return { kind, std::move(preview), nullptr };
    }
    static AddFriendPage failed(std::exception_ptr error)
    {
        return { Kind::error, std::nullopt, std::move(error) };
    }

    bool operator==(const AddFriendPage& other) const;
};

// Drives the add-friend popup for one normalised code: who owns it, which page to show, and sending
// the request. No error leaves the model; each becomes a page.
class AddFriendViewModel final : public QObject
{
    Q_OBJECT

public:
    using PreviewAction = std::function<QCoro::Task<FriendInvitePreview>(QString)>;
    using SendAction = std::function<QCoro::Task<FriendRequestResult>(QString)>;

    struct State
    {
        AddFriendPage currentPage;

        bool operator==(const State&) const = default;
    };

    AddFriendViewModel(QString code, bool canAddFriends, PreviewAction fetchInvitePreviewAction,
        SendAction sendRequestAction, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    const QString& code() const { return m_code; }

    void setCurrentPage(const AddFriendPage& page);
    // Looks the code up, only while the page is loading.
    QCoro::Task<> loadPreview();
    // Shows the sending page at once; the answer sets the page later.
    void sendRequest(const FriendInvitePreview& preview);

    static AddFriendPage pageForError(const std::exception_ptr& error);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> send(FriendInvitePreview preview);

    QString m_code;
    bool m_canAddFriends;
    PreviewAction m_fetchPreview;
    SendAction m_sendRequest;
    State m_state;
};

} // namespace tarnwick
