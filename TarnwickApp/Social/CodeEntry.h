#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

// The entry form of a popup that looks up a code (add a friend, join a locker): the text as typed or
// pasted, kept as it is; whether the last submitted text yielded no code; and, once one does, the lookup
// of that code. Each accepted code gets a fresh lookup; trying another code returns to the form with the
// text still in it.
template <typename Lookup> class CodeEntry
{
public:
    using Parse = std::function<std::optional<QString>(const QString&)>;
    using MakeLookup = std::function<std::unique_ptr<Lookup>(const QString& code)>;

    // `started` is handed each fresh lookup, to follow it, before it loads its preview.
    CodeEntry(Parse parse, MakeLookup makeLookup, std::function<void(Lookup&)> started)
        : m_parse(std::move(parse))
        , m_makeLookup(std::move(makeLookup))
        , m_started(std::move(started))
    { }

    const QString& input() const { return m_input; }
    bool isInvalid() const { return m_invalid; }
    Lookup* lookup() const { return m_lookup.get(); }

    // Opened with a text that `yieldsCode` accepts, the lookup starts at once; any other text waits in
    // the form, without the invalid mark.
    void open(const std::optional<QString>& text, const Parse& yieldsCode)
    {
        m_input = text.value_or(QString());
        if (text) {
            if (const auto code = yieldsCode(*text))
                start(*code);
        }
    }

    void setInput(const QString& text) { m_input = text; }

    void submit()
    {
        if (m_lookup)
            return;
        if (const auto code = m_parse(m_input)) {
            m_invalid = false;
            start(*code);
        } else {
            m_invalid = true;
        }
    }

    // Back to the form; false when it already shows.
    bool tryAnother()
    {
        if (!m_lookup)
            return false;
        // A lookup still running finds its model gone and changes nothing.
        m_lookup.release()->deleteLater();
        m_invalid = false;
        return true;
    }

private:
    void start(const QString& code)
    {
        m_lookup = m_makeLookup(code);
        m_started(*m_lookup);
        m_lookup->loadPreview();
    }

    Parse m_parse;
    MakeLookup m_makeLookup;
    std::function<void(Lookup&)> m_started;
    std::unique_ptr<Lookup> m_lookup;
    QString m_input;
    bool m_invalid = false;
};

} // namespace tarnwick
