/*
 * Exercises the desktop entry parser on texts held in memory. Strict parsing yields no entry and a
 * description of the problem for malformed input, while tolerant parsing keeps what it can read of
 * such a text. The lookups are then checked on parsed entries: strings with their escapes, the
 * choice among localised values, and booleans that tell a missing key from a malformed value.
 * Tests that need a valid entry get it through one helper, which reports the parser's problem if
 * the text is refused.
 */
#include "Platform/DesktopEntries/DesktopEntry.h"

#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

DesktopEntry parsed(const QByteArray& text)
{
    QString problem;
    auto entry = DesktopEntry::parse(text, &problem);
    EXPECT_TRUE(entry.has_value()) << qPrintable(problem);
    // The failed expectation above does not stop the test, so a refused text gives the caller an
    // empty entry rather than a read from an empty optional.
    return entry.value_or(DesktopEntry());
}

TEST(DesktopEntry, ReadsGroupsKeysAndValues)
{
    // Starts with a UTF-8 byte order mark and mixes \r\n with bare \n line ends. None of this may
    // end up in a key or value.
    const DesktopEntry entry = parsed("\xEF\xBB\xBF# a comment before the group\r\n"
                                      "[Desktop Entry]\r\n"
                                      "Type = Application\r\n"
                                      "\r\n"
                                      "Name=Files\r\n"
                                      "Comment=A\\sB\\nC\\tD\\\\E\\;F\\\r\n"
                                      "  # an indented comment\n"
                                      "[Desktop Action new-window]\n"
                                      "Name=Other group\n");
    // The spaces around the equals sign belong to neither key nor value.
    EXPECT_EQ(entry.string(QStringLiteral("Type")), QStringLiteral("Application"));
    // The Name in the action group neither replaces this one nor counts as a repeated key.
    EXPECT_EQ(entry.string(QStringLiteral("Name")), QStringLiteral("Files"));
    EXPECT_EQ(entry.string(QStringLiteral("Comment")), QStringLiteral("A B\nC\tD\\E\\;F\\"));
    EXPECT_EQ(entry.string(QStringLiteral("Icon")), std::nullopt);
    EXPECT_TRUE(entry.hasGroup(QStringLiteral("Desktop Action new-window")));
}

TEST(DesktopEntry, RefusesMalformedText)
{
    // The first member names the broken rule and is printed on failure. In "another group first"
    // both groups are well formed by themselves, so the order alone is the reason for refusal.
    const std::pair<const char*, QByteArray> cases[] = {
        { "empty", "" },
        { "only comments", "# nothing\n" },
        { "not UTF-8", "[Desktop Entry]\nName=Caf\xE9\n" },
        { "key before the group", "Name=X\n[Desktop Entry]\n" },
        { "another group first", "[Desktop Action x]\nName=X\n[Desktop Entry]\nName=Y\n" },
        { "group repeated", "[Desktop Entry]\nName=X\n[Desktop Entry]\nType=Application\n" },
        { "key repeated", "[Desktop Entry]\nName=X\nName=Y\n" },
        { "line without =", "[Desktop Entry]\nName X\n" },
        { "bad key", "[Desktop Entry]\nNa_me=X\n" },
        { "empty key", "[Desktop Entry]\n=X\n" },
        { "empty locale", "[Desktop Entry]\nName[]=X\n" },
        { "unclosed locale", "[Desktop Entry]\nName[de=X\n" },
        { "unclosed header", "[Desktop Entry\nName=X\n" },
        { "bracket in header", "[Desktop [Entry]]\nName=X\n" },
    };
    for (const auto& [what, text] : cases) {
        QString problem;
        EXPECT_FALSE(DesktopEntry::parse(text, &problem).has_value()) << what;
        // A refusal has to come with an explanation, since callers print it.
        EXPECT_FALSE(problem.isEmpty()) << what;
    }
}

TEST(DesktopEntry, TolerantReadingPassesOverWhatStrictReadingRefuses)
{
    const QByteArray text = "  [Desktop Entry]  \n"
                            "Name=First\n"
                            "Name=Second\n"
                            "a line without a key\n"
                            "Na_me=bad key\n"
                            "Comment=Caf\xE9\n"
                            "[Broken header\n"
                            "Exec=under the broken header\n"
                            "[Desktop Entry]\n"
                            "  Type = Application\n";
    EXPECT_FALSE(DesktopEntry::parse(text).has_value());
    const DesktopEntry entry = DesktopEntry::parseTolerant(text);
    // Of a repeated key the first value stays.
    EXPECT_EQ(entry.string(QStringLiteral("Name")), QStringLiteral("First"));
    // The second [Desktop Entry] header takes the group up again, so a key below it still counts.
    EXPECT_EQ(entry.string(QStringLiteral("Type")), QStringLiteral("Application"));
    // The byte E9 is not valid UTF-8 here. It becomes the replacement character and the rest of
    // the value is kept.
    EXPECT_EQ(entry.string(QStringLiteral("Comment")), QStringLiteral("Caf\uFFFD"));
    // The unreadable header still ends the group above it, so the Exec line below belongs to no
    // known group and is dropped.
    EXPECT_EQ(entry.string(QStringLiteral("Exec")), std::nullopt);
    EXPECT_EQ(entry.string(QStringLiteral("Na_me")), std::nullopt);

    // Keys outside the "Desktop Entry" group never count as its values.
    const DesktopEntry elsewhere
        = DesktopEntry::parseTolerant("Name=Before\n[Desktop Action x]\nType=Application\n");
    EXPECT_EQ(elsewhere.string(QStringLiteral("Name")), std::nullopt);
    EXPECT_EQ(elsewhere.string(QStringLiteral("Type")), std::nullopt);
}

TEST(DesktopEntry, PicksTheMostSpecificLocale)
{
    const DesktopEntry entry = parsed("[Desktop Entry]\n"
                                      "Name=Calendar\n"
                                      "Name[es]=Calendario\n"
                                      "Name[es_419]=Calendario LA\n"
                                      "Name[sr]=Kalendar\n"
                                      "Name[sr@latin]=Kalendar latinica\n"
                                      "Name[pt_BR]=Calendário\n");
    // The search goes from the exact locale to more general ones. es_ES has no value of its own
    // and takes es, sr_RS@latin drops the country but keeps the modifier, and the encoding in
    // sr_RS.UTF-8 is ignored. It does not go the other way: pt does not take the value of pt_BR.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("es_419"), QStringLiteral("Calendario LA") },
        { QStringLiteral("es_ES"), QStringLiteral("Calendario") },
        { QStringLiteral("es"), QStringLiteral("Calendario") },
        { QStringLiteral("sr_RS@latin"), QStringLiteral("Kalendar latinica") },
        { QStringLiteral("sr_RS.UTF-8"), QStringLiteral("Kalendar") },
        { QStringLiteral("pt"), QStringLiteral("Calendar") },
        { QStringLiteral("de_DE"), QStringLiteral("Calendar") },
        { QStringLiteral("C"), QStringLiteral("Calendar") },
        { QString(), QStringLiteral("Calendar") },
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(entry.localeString(QStringLiteral("Name"), locale), expected) << qPrintable(locale);
}

TEST(DesktopEntry, ReadsOnlyTrueAndFalseAsBooleans)
{
    const DesktopEntry entry = parsed("[Desktop Entry]\nHidden=true\nNoDisplay=false\nTerminal=True\n");
    // Shared by the calls below. Both a missing key and a bad value give nullopt, and this flag
    // tells them apart: it is still false after the missing StartupNotify and true after Terminal,
    // whose "True" has a capital letter.
    bool malformed = false;
    EXPECT_EQ(entry.boolean(QStringLiteral("Hidden"), &malformed), true);
    EXPECT_EQ(entry.boolean(QStringLiteral("NoDisplay"), &malformed), false);
    EXPECT_EQ(entry.boolean(QStringLiteral("StartupNotify"), &malformed), std::nullopt);
    EXPECT_FALSE(malformed);
    EXPECT_EQ(entry.boolean(QStringLiteral("Terminal"), &malformed), std::nullopt);
    EXPECT_TRUE(malformed);
}

} // namespace
