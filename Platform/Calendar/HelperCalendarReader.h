#pragma once

#include "Platform/Calendar/CalendarChannel.h"
#include "Platform/Calendar/CalendarReader.h"
#include "TarnwickCore/HelperProgram.h"

#include <QHash>
#include <functional>
#include <memory>

namespace tarnwick::platform {

// The user's calendars, read by the helper program tarnwick-calendar-reader, which loads the calendar
// store's plugin in a process of its own: the store's libraries and what they keep never enter the
// program. The helper starts with the first read and goes when the program lets go of the store. Without
// the helper, access is `denied` as when the store cannot be reached; a helper that goes while a read
// waits fails that read.
class HelperCalendarReader final : public CalendarReader
{
    Q_OBJECT

public:
    static constexpr auto helperFileName = "tarnwick-calendar-reader";
    // Longer than the helper's own wait for the store, so that its answer comes first.
    static constexpr int answerTimeoutMs = 90000;

    // A new helper and its link, or null when it could not be started.
    using Launcher = std::function<std::unique_ptr<helper::HelperLink>()>;
    // The helper beside the program (or the one TARNWICK_CALENDAR_READER names, as the tests do).
    static Launcher besideProgram();

    explicit HelperCalendarReader(Launcher launcher = besideProgram(), QObject* parent = nullptr);
    ~HelperCalendarReader() override;

    CalendarAccess currentAccess() const override { return m_state.access; }
    QCoro::Task<CalendarAccess> requestAccess() override;
    QList<EventCalendar> calendars() const override { return m_state.calendars; }
    QCoro::Task<CalendarRead> events(QDateTime start, QDateTime end) override;
    void retryFailedCalendars() override;
    void startObserving() override;
    void letGo() override;

    // The running helper's link, if one runs.
    helper::HelperLink* link() const { return m_link.get(); }

private:
    // The running helper, started on the first call; null when it cannot be.
    helper::HelperLink* helperLink();
    struct Question;
    // Sends `message` with a fresh id and waits for its answer; empty when none comes.
    QCoro::Task<QCborMap> ask(QCborMap message);
    void receive(const QCborMap& message);
    // Ends the helper's link; every question waiting is answered with nothing.
    void dropLink();

    Launcher m_launcher;
    std::unique_ptr<helper::HelperLink> m_link;
    bool m_tried = false;
    bool m_observing = false;
    calendarchannel::ReaderState m_state;
    qint64 m_lastId = 0;
    // The questions waiting for their answers, by id.
    QHash<qint64, std::shared_ptr<Question>> m_pending;
};

} // namespace tarnwick::platform
