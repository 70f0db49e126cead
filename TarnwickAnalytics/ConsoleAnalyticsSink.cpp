/*
 * Turns each call on the sink into one line of text and hands it to write(). Each line starts with
 * a word for its sort: event, trait, enabled or error. write() is the single exit, so the choice
 * between the injected writer and the logging category is made in one place.
 */
#include "TarnwickAnalytics/ConsoleAnalyticsSink.h"

#include <QStringList>

namespace tarnwick {

ConsoleAnalyticsSink::ConsoleAnalyticsSink(
    const QString& subsystem, std::function<void(const QString&)> writer)
    : m_categoryName((subsystem + QStringLiteral(".Analytics")).toUtf8())
    , m_category(std::make_unique<QLoggingCategory>(m_categoryName.constData()))
    , m_writer(std::move(writer))
{ }

ConsoleAnalyticsSink::~ConsoleAnalyticsSink() = default;

QString ConsoleAnalyticsSink::render(const AnalyticsParameters& parameters)
{
    QStringList pieces;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        pieces.append(it.key() + u'=' + it.value().text());
    return pieces.join(u' ');
}

void ConsoleAnalyticsSink::write(const QString& line) const
{
    // An empty std::function tests false, which selects the log.
    if (m_writer) {
        m_writer(line);
        return;
    }
    // noquote() stops QDebug from wrapping the line in quotes and escaping it.
    qCDebug((*m_category)).noquote() << line;
}

void ConsoleAnalyticsSink::track(const AnalyticsEnvelope& envelope)
{
    // With no parameters render() yields an empty text, so the line ends in the space after the
    // name.
    write(QStringLiteral("event ") + envelope.name + u' ' + render(envelope.parameters));
}

void ConsoleAnalyticsSink::setTrait(const QString& name, const std::optional<AnalyticsValue>& value)
{
    write(QStringLiteral("trait ") + name + u'=' + (value ? value->text() : QStringLiteral("nil")));
}

void ConsoleAnalyticsSink::setEnabled(bool enabled)
{
    write(QStringLiteral("enabled ") + (enabled ? QStringLiteral("true") : QStringLiteral("false")));
}

QCoro::Task<> ConsoleAnalyticsSink::flush()
{
    co_return;
}

void ConsoleAnalyticsSink::trackError(const AnalyticsErrorReport& report)
{
    write(QStringLiteral("error ") + render(report.parameters));
}

} // namespace tarnwick
