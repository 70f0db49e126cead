/*
 * Checks the exact text lines a console sink writes for events, traits, the enabled switch and
 * errors, by collecting them in a list through the sink's output callback.
 */
#include "TarnwickAnalytics/ConsoleAnalyticsSink.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;

TEST(ConsoleAnalyticsSink, WritesSortedParametersAndValueTexts)
{
    // Declared before the sink because the callback holds a reference to it.
    QStringList lines;
    ConsoleAnalyticsSink sink(
        QStringLiteral("com.tarnwick.mac"), [&](const QString& line) { lines.append(line); });
    AnalyticsEnvelope envelope;
    envelope.name = QStringLiteral("session_started");
    // Given as b then a, but written as a=x b=2, since parameters are sorted by name.
    envelope.parameters = { { QStringLiteral("b"), 2 }, { QStringLiteral("a"), "x" } };
    sink.track(envelope);
    envelope.name = QStringLiteral("empty");
    // With no parameters the line keeps the space after the event name.
    envelope.parameters = {};
    sink.track(envelope);
    // The double 3.0 is written as "3.0", which sets it apart from an integer such as the 2 above.
    envelope.parameters = { { QStringLiteral("half"), 0.5 }, { QStringLiteral("three"), 3.0 },
        { QStringLiteral("yes"), true } };
    sink.track(envelope);
    sink.setTrait(QStringLiteral("signed_in"), std::nullopt);
    sink.setTrait(QStringLiteral("signed_in"), AnalyticsValue(false));
    sink.setEnabled(true);
    // Only the parameters reach the line; "Network" is not written.
    sink.trackError(
        AnalyticsErrorReport { QStringLiteral("Network"), { { QStringLiteral("error_id"), "offline" } } });
    test::run(sink.flush());
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("event session_started a=x b=2"), QStringLiteral("event empty "),
            QStringLiteral("event empty half=0.5 three=3.0 yes=true"), QStringLiteral("trait signed_in=nil"),
            QStringLiteral("trait signed_in=false"), QStringLiteral("enabled true"),
            QStringLiteral("error error_id=offline") }));
}
