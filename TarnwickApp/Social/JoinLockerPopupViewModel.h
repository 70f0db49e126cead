#pragma once

#include "TarnwickApp/Social/CodeEntry.h"
#include "TarnwickSocial/JoinLockerViewModel.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

// The join-locker popup: the entry form (the text as typed or pasted, and whether the last submitted
// text yielded no code or locker id) and, once one does, the lookup of that code. Each accepted code
// gets a fresh lookup; Try Another Code returns to the form with the text still in it.
class JoinLockerPopupViewModel final : public QObject
{
    Q_OBJECT
public:
    using MakeLookup = std::function<std::unique_ptr<JoinLockerViewModel>(const QString& code)>;

    struct State
    {
        QString input;
        bool isInputInvalid = false;
        // The lookup's page and preview while there is a lookup; none while the form shows.
        std::optional<JoinLockerPage> page;
        std::optional<LockerInvitePreview> preview;

        bool canFind() const { return !input.isEmpty(); }
        bool operator==(const State&) const = default;
    };

    // Opened with a text that yields a code (an invite address handed over, say), the lookup starts at
    // once; any other text waits in the form, without the invalid message.
    JoinLockerPopupViewModel(std::optional<QString> initialText, MakeLookup makeLookup,
        std::function<void()> onClose, QObject* parent = nullptr);
    ~JoinLockerPopupViewModel() override;

    const State& state() const { return m_state; }
    JoinLockerViewModel* lookup() const { return m_entry.lookup(); }

public Q_SLOTS:
    void setInput(const QString& text);
    void submit();
    void tryAnotherCode();
    void sendRequest();
    void close();

Q_SIGNALS:
    void stateChanged(const tarnwick::JoinLockerPopupViewModel::State& state);

private:
    State makeState() const;
    void refresh();

    std::function<void()> m_onClose;
    CodeEntry<JoinLockerViewModel> m_entry;
    State m_state;
};

} // namespace tarnwick
