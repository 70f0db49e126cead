#pragma once

#include "TarnwickApp/Social/CodeEntry.h"
#include "TarnwickSocial/AddFriendViewModel.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

// The add-friend popup: the entry form (the raw text as typed or pasted, kept as it is, and whether the
// last submitted text yielded no code) and, once a text yields a code, the lookup of that code. Each
// accepted code gets a fresh lookup; Try Another Code returns to the form with the text still in it.
class AddFriendPopupViewModel final : public QObject
{
    Q_OBJECT
public:
    using MakeLookup = std::function<std::unique_ptr<AddFriendViewModel>(const QString& code)>;

    struct State
    {
        QString input;
        bool isInputInvalid = false;
        // The lookup's page while there is a lookup; none while the form shows.
        std::optional<AddFriendPage> page;

        bool canFind() const { return !input.isEmpty(); }
        bool operator==(const State&) const = default;
    };

    // Opened with a text that holds a valid code, the lookup starts at once; any other text waits in
    // the form, without the invalid message.
    AddFriendPopupViewModel(std::optional<QString> initialText, MakeLookup makeLookup,
        std::function<void()> onClose, QObject* parent = nullptr);
    ~AddFriendPopupViewModel() override;

    const State& state() const { return m_state; }
    AddFriendViewModel* lookup() const { return m_entry.lookup(); }

    // The code a typed or pasted text stands for: a bare code, or the "code" item of a link.
    static std::optional<QString> extractCode(const QString& text);

public Q_SLOTS:
    void setInput(const QString& text);
    void submit();
    void tryAnotherCode();
    void sendRequest();
    void close();

Q_SIGNALS:
    void stateChanged(const tarnwick::AddFriendPopupViewModel::State& state);

private:
    State makeState() const;
    void refresh();

    std::function<void()> m_onClose;
    CodeEntry<AddFriendViewModel> m_entry;
    State m_state;
};

} // namespace tarnwick
