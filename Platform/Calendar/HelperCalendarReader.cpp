#include "Platform/Calendar/HelperCalendarReader.h"

#include "Platform/PlatformLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <coroutine>

namespace tarnwick::platform {

namespace channel = calendarchannel;

// One question, answered once. Its wait resumes from the event loop, never from inside the call that
// answers it, and also when the reader is gone by then.
struct HelperCalendarReader::Question
{
    QCborMap answer;
    bool answered = false;
    std::coroutine_handle<> waiting;
    // Gives up on the answer; it goes with the answer, so nothing wakes the program in the tray later.
    QPointer<QTimer> deadline;

    static void answerWith(const std::shared_ptr<Question>& question, QCborMap answer)
    {
        if (question->answered)
            return;
        question->answered = true;
        if (question->deadline)
            question->deadline->deleteLater();
        question->answer = std::move(answer);
        if (question->waiting)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [question] { question->waiting.resume(); },
                Qt::QueuedConnection);
    }

    // Awaited while its question is held by the wait's frame.
    struct Awaiter
    {
        Question* question;
        bool await_ready() const noexcept { return question->answered; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { question->waiting = waiting; }
        QCborMap await_resume() const { return question->answer; }
    };
};

HelperCalendarReader::Launcher HelperCalendarReader::besideProgram()
{
    return []() -> std::unique_ptr<helper::HelperLink> {
        const QString program
            = helper::findHelper(QString::fromLatin1(helperFileName), "TARNWICK_CALENDAR_READER");
        if (program.isEmpty())
            return nullptr;
        return helper::launchHelper(program, QStringLiteral("calendar reader"));
    };
}

HelperCalendarReader::HelperCalendarReader(Launcher launcher, QObject* parent)
    : CalendarReader(parent)
    , m_launcher(std::move(launcher))
{ }

HelperCalendarReader::~HelperCalendarReader()
{
    // The waits end on their own, finding the reader gone.
    const auto waiting = std::exchange(m_pending, {});
    for (const std::shared_ptr<Question>& question : waiting)
        Question::answerWith(question, {});
}

helper::HelperLink* HelperCalendarReader::helperLink()
{
    if (m_link || m_tried)
        return m_link.get();
    m_tried = true;
    m_link = m_launcher ? m_launcher() : nullptr;
    if (!m_link) {
        qCWarning(lcPlatform) << "The calendar reader cannot be started; calendars stay hidden";
        m_state = { CalendarAccess::denied, {} };
        // Access went to denied; told from the event loop, as the helper's answer would be.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
        return nullptr;
    }
    connect(m_link.get(), &helper::HelperLink::received, this, &HelperCalendarReader::receive);
    connect(m_link.get(), &helper::HelperLink::lost, this, [this] {
        qCWarning(lcPlatform) << "The calendar reader ended unasked; the next read starts it again";
        dropLink();
    });
    if (m_observing)
        m_link->send(channel::message("observe"));
    return m_link.get();
}

QCoro::Task<QCborMap> HelperCalendarReader::ask(QCborMap message)
{
    const qint64 id = ++m_lastId;
    message.insert(QLatin1String("id"), id);
    auto question = std::make_shared<Question>();
    m_pending.insert(id, question);
    question->deadline = new QTimer(this);
    question->deadline->setSingleShot(true);
    connect(question->deadline, &QTimer::timeout, this, [this, id] {
        if (std::shared_ptr<Question> late = m_pending.take(id)) {
            qCWarning(lcPlatform) << "The calendar reader did not answer in time";
            Question::answerWith(late, {});
        }
    });
    question->deadline->start(answerTimeoutMs);
    m_link->send(message);
    // Named: GCC 12 can destroy a braced temporary of a co_await expression twice.
    Question::Awaiter awaiter { question.get() };
    QCborMap answer = co_await awaiter;
    co_return answer;
}

QCoro::Task<CalendarAccess> HelperCalendarReader::requestAccess()
{
    if (!helperLink())
        co_return CalendarAccess::denied;
    QPointer<HelperCalendarReader> self(this);
    QCborMap question = channel::message("access");
    co_await ask(std::move(question));
    // Answered or not, the access is as last told; a reader gone meanwhile answers as it was never asked.
    co_return self ? m_state.access : CalendarAccess::notAsked;
}

QCoro::Task<CalendarRead> HelperCalendarReader::events(QDateTime start, QDateTime end)
{
    if (end <= start || !helperLink())
        co_return CalendarRead {}; // no access: nothing read, and not a failed read
    QCborMap question = channel::message("events");
    channel::putRange(question, start, end);
    const QCborMap answer = co_await ask(std::move(question));
    if (answer.isEmpty())
        co_return CalendarRead { {}, {}, true };
    co_return channel::readOf(answer).value_or(CalendarRead { {}, {}, true });
}

void HelperCalendarReader::retryFailedCalendars()
{
    if (m_link)
        m_link->send(channel::message("retry"));
}

void HelperCalendarReader::startObserving()
{
    m_observing = true;
    if (m_link)
        m_link->send(channel::message("observe"));
}

void HelperCalendarReader::letGo()
{
    dropLink();
}

void HelperCalendarReader::receive(const QCborMap& message)
{
    const std::optional<channel::ReaderState> state = channel::stateOf(message);
    if (!state) {
        qCWarning(lcPlatform) << "The calendar reader sent a malformed message; it is let go";
        dropLink();
        return;
    }
    m_state = *state;
    if (channel::typeOf(message) == QLatin1String("changed")) {
        Q_EMIT changed();
        return;
    }
    if (std::shared_ptr<Question> question = m_pending.take(channel::idOf(message)))
        Question::answerWith(question, message);
}

void HelperCalendarReader::dropLink()
{
    m_tried = false;
    if (m_link) {
        m_link->disconnect(this);
        // Dropped from the loop: the link may be in the middle of emitting.
        m_link.release()->deleteLater();
    }
    // Every question waiting ends without an answer.
    const auto waiting = std::exchange(m_pending, {});
    for (const std::shared_ptr<Question>& question : waiting)
        Question::answerWith(question, {});
}

} // namespace tarnwick::platform
