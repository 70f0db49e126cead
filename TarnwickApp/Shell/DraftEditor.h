#pragma once

#include "TarnwickApp/Shell/PopupHandle.h"

#include <QSet>
#include <exception>
#include <functional>
#include <utility>

namespace tarnwick {

// What the editor popups' view models have in common: a draft `State` whose derived fields are worked
// out again on every edit, published only when it differs, and a save or delete that closes the popup
// or, refused, keeps it open with the edits as they were and the refusal in `State::error`.
// `State` needs `std::exception_ptr error` and `operator==`.
template <typename State> class DraftEditor
{
public:
    // `derive` takes the draft fields and fills in the rest; `publish` hears every new state.
    DraftEditor(
        PopupHandle popup, std::function<State(State)> derive, std::function<void(const State&)> publish)
        : m_popup(popup)
        , m_derive(std::move(derive))
        , m_publish(std::move(publish))
    { }

    // Sets the first state without publishing it: nobody listens yet.
    void start(State draft) { m_state = m_derive(std::move(draft)); }

    const State& state() const { return m_state; }

    // Applies `change` to a copy of the state and publishes the result.
    template <typename Change> void edit(Change&& change)
    {
        State state = m_state;
        std::forward<Change>(change)(state);
        update(std::move(state));
    }

    // Works the derived fields out again, as the services now stand.
    void refresh() { update(m_state); }

    // Runs `store` (a save or a delete) and closes the popup, unless it throws.
    template <typename Store> void commit(Store&& store)
    {
        try {
            std::forward<Store>(store)();
        } catch (...) {
            edit([error = std::current_exception()](State& state) { state.error = error; });
            return;
        }
        close();
    }

    void close() const { m_popup.close(); }

    static void toggle(QSet<qint64>& set, qint64 value)
    {
        if (!set.remove(value))
            set.insert(value);
    }

private:
    void update(State state)
    {
        state = m_derive(std::move(state));
        if (state == m_state)
            return;
        m_state = std::move(state);
        m_publish(m_state);
    }

    PopupHandle m_popup;
    std::function<State(State)> m_derive;
    std::function<void(const State&)> m_publish;
    State m_state;
};

} // namespace tarnwick
