/*
 * Exercises the basic building blocks: language choice, UUID text, strict JSON reading, the manual
 * clock and timers, settings kept in a file, and the announcement of a language change. The JSON
 * tests give JsonReader an object and a type name, and that name comes back in the ids of the
 * decoding errors it throws. Two of the settings tests open the same file a second time, to see
 * what was really stored and how the file is protected. The last test changes the shared current
 * language, so it saves the old choice and restores it.
 */
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/Uuid.h"
#include "TestSupport/TestSupport.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

using namespace tarnwick;

TEST(AppLanguage, ParsingAndCurrentChoice)
{
    EXPECT_EQ(appLanguageFromString(QStringLiteral("en")), AppLanguage::en);
    EXPECT_EQ(appLanguageFromString(QStringLiteral("es-419")), AppLanguage::esLatin);
    // Matching is exact: neither a change of case nor an added region is accepted.
    EXPECT_EQ(appLanguageFromString(QStringLiteral("ES-419")), std::nullopt);
    EXPECT_EQ(appLanguageFromString(QStringLiteral("en-US")), std::nullopt);
    EXPECT_EQ(appLanguageFrom({ QStringLiteral("es-419"), QStringLiteral("en") }), AppLanguage::esLatin);
    // Plain "es" is not recognised at this step, so the result is English; turning it into
    // "es-419" is the work of localizationsFor, tested below.
    EXPECT_EQ(appLanguageFrom({ QStringLiteral("es"), QStringLiteral("en") }), AppLanguage::en);
    EXPECT_EQ(appLanguageFrom({}), AppLanguage::en);
    EXPECT_EQ(allAppLanguages(), (std::vector { AppLanguage::en, AppLanguage::esLatin }));
    EXPECT_EQ(toString(AppPlatform::desktopMac), u"desktop-mac");
    EXPECT_EQ(toString(AppPlatform::mobileios), u"mobile-ios");
}

TEST(AppLanguage, EverySpanishLocaleChoosesTheSpanishTable)
{
    struct Case
    {
        QStringList uiLanguages;
        QStringList localizations;
        AppLanguage language;
    };
    const QString en = QStringLiteral("en");
    const QString es = QStringLiteral("es-419");
    // localizationsFor keeps the order of preference, drops languages without a table and lists a
    // table once. For example, ca_ES, es_ES, en becomes es-419, en, and its first entry chooses
    // Spanish. With es_ES and es_MX a single es-419 remains, and de_DE leaves an empty list, which
    // means English.
    const std::vector<Case> cases {
        { { QStringLiteral("es") }, { es }, AppLanguage::esLatin },
        { { QStringLiteral("es_ES") }, { es }, AppLanguage::esLatin },
        { { QStringLiteral("es-ES") }, { es }, AppLanguage::esLatin },
        { { QStringLiteral("es_MX") }, { es }, AppLanguage::esLatin },
        { { QStringLiteral("es-419") }, { es }, AppLanguage::esLatin },
        { { QStringLiteral("ca_ES"), QStringLiteral("es_ES"), QStringLiteral("en") }, { es, en },
            AppLanguage::esLatin },
        { { QStringLiteral("en_GB"), QStringLiteral("es_AR") }, { en, es }, AppLanguage::en },
        { { QStringLiteral("es_ES"), QStringLiteral("es_MX") }, { es }, AppLanguage::esLatin },
        { { QStringLiteral("de_DE") }, {}, AppLanguage::en },
        { { QStringLiteral("C") }, {}, AppLanguage::en },
        { {}, {}, AppLanguage::en },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiLanguages.join(u':').toStdString());
        const QStringList localizations = localizationsFor(c.uiLanguages);
        // The intermediate list is checked before the final choice, so a failure shows which of
        // the two steps went wrong.
        EXPECT_EQ(localizations, c.localizations);
        EXPECT_EQ(appLanguageFrom(localizations), c.language);
    }
}

TEST(Uuid, UpperCaseHyphenatedTextAndParsing)
{
    const QUuid id = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
    // QUuid's own toString gives lower case in braces by default, so the expected text differs
    // from it in both respects.
    EXPECT_EQ(uuidString(id), u"FF1C64D3-31B1-47A9-9A5A-AE5012A54159");
    EXPECT_EQ(parseUuid(QStringLiteral("FF1C64D3-31B1-47A9-9A5A-AE5012A54159")), id);
    // QUuid turns unreadable text into a null id; parseUuid has to report nullopt instead, so that
    // a bad text is not taken for an id.
    EXPECT_EQ(parseUuid(QStringLiteral("sleeping")), std::nullopt);
    EXPECT_EQ(parseUuid(QString()), std::nullopt);
}

TEST(JsonReader, StrictReadingRaisesDecodingErrors)
{
    // Several fields are there to fail: half is not whole, id is text but no UUID, and gone is
    // present but null.
    const JsonReader r(
        QJsonObject { { QStringLiteral("name"), QStringLiteral("x") }, { QStringLiteral("count"), 3 },
            { QStringLiteral("half"), 1.5 }, { QStringLiteral("id"), QStringLiteral("nope") },
            { QStringLiteral("gone"), QJsonValue::Null },
            { QStringLiteral("at"), QStringLiteral("2027-01-02T03:04:05.123456+00:00") } },
        QStringLiteral("LockerDtoSupabase"));
    EXPECT_EQ(r.string(QStringLiteral("name")), u"x");
    EXPECT_EQ(r.integer(QStringLiteral("count")), 3);
    // A JSON null counts as no value: the optional read gives nullopt, while the strict read of
    // the same key further down raises missing_property, as for an absent key.
    EXPECT_EQ(r.optionalString(QStringLiteral("gone")), std::nullopt);
    // The text has six fractional digits, but QDateTime holds milliseconds, so .123456 is read as
    // 123 ms.
    EXPECT_EQ(r.dateTime(QStringLiteral("at")), QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5, 123), Qt::UTC));

    // Returns the id of the decoding error that f throws. If nothing is thrown the result is a
    // null string, which matches none of the expected ids, and an exception of another type
    // escapes and fails the test.
    auto idOf = [](auto&& f) {
        try {
            f();
        } catch (const AppDecodingError& e) {
            return e.id();
        }
        return QString();
    };
    // The second argument is the name used in the error: the key self_id is looked up, but selfId
    // is reported.
    EXPECT_EQ(idOf([&] { (void)r.uuid(QStringLiteral("self_id"), QStringLiteral("selfId")); }),
        u"missing_property_LockerDtoSupabase_selfId");
    EXPECT_EQ(
        idOf([&] { (void)r.string(QStringLiteral("gone")); }), u"missing_property_LockerDtoSupabase_gone");
    // A value of the wrong JSON type is an invalid property, whereas text that cannot be read as
    // the wanted kind, such as "nope" for a UUID below, is a parse failure.
    EXPECT_EQ(
        idOf([&] { (void)r.string(QStringLiteral("count")); }), u"invalid_property_LockerDtoSupabase_count");
    EXPECT_EQ(
        idOf([&] { (void)r.integer(QStringLiteral("half")); }), u"invalid_property_LockerDtoSupabase_half");
    EXPECT_EQ(idOf([&] { (void)r.uuid(QStringLiteral("id")); }), u"uuid_parse_failed_LockerDtoSupabase_id");
    EXPECT_EQ(idOf([&] { (void)r.dateTime(QStringLiteral("name")); }),
        u"string_parse_failed_LockerDtoSupabase_name");
}

TEST(JsonReader, IntegersOutOfRangeOrNotWholeAreInvalidNeverConverted)
{
    struct Case
    {
        const char* json; // the value as the reply writes it
        std::optional<qint64> expected;
    };
    // Converting a double outside the range of qint64 is undefined in C++, so values such as 1e300
    // have to be refused before any conversion. 9223372036854775807 has no exact double and would
    // round up to 2^63, so its row passes only if the number is kept as an integer. 1e15 is
    // accepted because its value is whole, whatever its notation.
    const Case cases[] = {
        { "1e300", std::nullopt },
        { "-1e300", std::nullopt },
        { "9223372036854775808", std::nullopt }, // 2^63
        { "-9.3e18", std::nullopt },
        { "1.8446744073709552e19", std::nullopt },
        { "2.5", std::nullopt },
        { "-0.5", std::nullopt },
        { "\"NaN\"", std::nullopt },
        { "\"Infinity\"", std::nullopt },
        { "\"12\"", std::nullopt },
        { "true", std::nullopt },
        { "9223372036854775807", std::numeric_limits<qint64>::max() },
        { "-9223372036854775808", std::numeric_limits<qint64>::min() },
        { "1e15", qint64(1000000000000000) },
        { "-7", qint64(-7) },
        { "0", qint64(0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Parses text instead of building the object in C++, so the number takes the same route as
        // one in a reply, for example {"remaining":2.5}.
        const QJsonObject object
            = QJsonDocument::fromJson(QByteArray(R"({"remaining":)") + c.json + '}').object();
        // If the text did not parse, the object would be empty and the throws below would only
        // prove a missing key.
        ASSERT_TRUE(object.contains(QStringLiteral("remaining")));
        const JsonReader reader(object, QStringLiteral("EmergencyExitResult"));
        EXPECT_EQ(jsonInteger(object.value(QStringLiteral("remaining"))), c.expected);
        if (c.expected) {
            EXPECT_EQ(reader.integer(QStringLiteral("remaining")), *c.expected);
        } else {
            EXPECT_THROW((void)reader.integer(QStringLiteral("remaining")), AppDecodingError);
            // Optional covers an absent value, not a bad one, so this read throws as well.
            EXPECT_THROW((void)reader.optionalInteger(QStringLiteral("remaining")), AppDecodingError);
        }
    }
}

TEST(JsonReader, ANarrowIntegerRefusesWhatItCannotHold)
{
    const struct
    {
        qint64 value;
        bool fits;
    } cases[] = {
        { INT_MAX, true }, { INT_MIN, true }, { qint64(INT_MAX) + 1, false }, { qint64(INT_MIN) - 1, false },
        { (qint64(1) << 32) + 30, false }, // would read as 30 if wrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const JsonReader reader(
            QJsonObject { { QStringLiteral("minutes"), c.value } }, QStringLiteral("Row"));
        // The wide read succeeds for each row, so a throw below comes from the narrowing and not
        // from how the value is stored.
        EXPECT_EQ(reader.integer(QStringLiteral("minutes")), c.value);
        if (c.fits) {
            EXPECT_EQ(reader.integer<int>(QStringLiteral("minutes")), c.value);
            EXPECT_EQ(reader.optionalInteger<int>(QStringLiteral("minutes")), c.value);
        } else {
            EXPECT_THROW((void)reader.integer<int>(QStringLiteral("minutes")), AppDecodingError);
            EXPECT_THROW((void)reader.optionalInteger<int>(QStringLiteral("minutes")), AppDecodingError);
        }
    }
    EXPECT_EQ(
        JsonReader(QJsonObject {}, QStringLiteral("Row")).optionalInteger<int>(QStringLiteral("minutes")),
        std::nullopt);
}

TEST(Clock, ManualTimersFireOnlyWhileActive)
{
    ManualTimerFactory factory;
    int fired = 0;
    auto timer = factory.makeTimer();
    timer->start(1000, [&] { ++fired; });
    // The timer was started with 1000 but fires at once: fireAll does not wait for the interval,
    // which keeps the test independent of real time.
    factory.fireAll();
    timer->stop();
    factory.fireAll();
    EXPECT_EQ(fired, 1);
    timer.reset();
    // A destroyed timer has to leave the factory's list, or a later fireAll would still find an
    // entry for a dead object.
    EXPECT_TRUE(factory.timers().empty());

    ManualClock clock;
    const QDateTime start = clock.now();
    // advance takes seconds, so 1.5 moves the clock by 1500 ms.
    clock.advance(1.5);
    EXPECT_EQ(start.msecsTo(clock.now()), 1500);

    // An object deleted later from the event loop may take its timer past the factory's end.
    auto outlived = std::make_unique<ManualTimerFactory>();
    auto late = outlived->makeTimer();
    outlived.reset();
    // Nothing is asserted after this: the test passes if destroying the timer does not reach into
    // the factory that is already gone.
    late.reset();
}

class SettingsTest : public test::TempDirTest
{
};

TEST_F(SettingsTest, KeysWithDefaultsRoundTripThroughAFile)
{
    const SettingKey<int> remaining { "sessions.emergencyExits.offlineRemaining", 3 };
    {
        // The inner block destroys the first Settings before the second one opens the file, so the
        // 1 read afterwards comes from disk and not from a live object.
        Settings settings(path(QStringLiteral("prefs.ini")));
        EXPECT_EQ(settings.get(remaining), 3);
        settings.set(remaining, 1);
    }
    Settings reopened(path(QStringLiteral("prefs.ini")));
    EXPECT_EQ(reopened.get(remaining), 1);
    reopened.remove(QStringLiteral("sessions.emergencyExits.offlineRemaining"));
    // With the stored 1 removed, get falls back to the default held in the key, 3.
    EXPECT_EQ(reopened.get(remaining), 3);
}

TEST_F(SettingsTest, TheFileIsClosedToOtherUsers)
{
    const QString file = path(QStringLiteral("prefs.ini"));
    {
        Settings settings(file);
        settings.setValue(QStringLiteral("a"), 1);
        settings.sync();
    }
    // Covers reading and writing by group and others; execute bits are not looked at.
    const auto otherUsers
        = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(file) & otherUsers, 0);
    // A save that replaces the file could give it fresh permissions, so the check is repeated
    // after a second object has written to it.
    Settings reopened(file);
    reopened.setValue(QStringLiteral("b"), 2);
    reopened.sync();
    EXPECT_EQ(QFile::permissions(file) & otherUsers, 0) << "a rewrite keeps the file closed";
}

TEST_F(SettingsTest, AnnouncesOnlyRealChangesByKey)
{
    const SettingKey<int> remaining { "sessions.emergencyExits.offlineRemaining", 3 };
    Settings settings(path(QStringLiteral("prefs.ini")));
    QSignalSpy spy(&settings, &Settings::valueChanged);
    settings.set(remaining, 3); // equal to the default, but not stored yet: a change
    settings.set(remaining, 3);
    settings.set(remaining, 2);
    settings.remove(QStringLiteral("sessions.emergencyExits.offlineRemaining"));
    settings.remove(QStringLiteral("sessions.emergencyExits.offlineRemaining"));
    settings.setValue(QStringLiteral("language"), QStringLiteral("es-419"));
    QStringList keys;
    for (const auto& call : spy)
        keys << call.at(0).toString();
    // Six calls give four signals: the second set to 3 and the second removal change nothing and
    // stay silent.
    EXPECT_EQ(keys,
        (QStringList { QStringLiteral("sessions.emergencyExits.offlineRemaining"),
            QStringLiteral("sessions.emergencyExits.offlineRemaining"),
            QStringLiteral("sessions.emergencyExits.offlineRemaining"), QStringLiteral("language") }));
}

TEST(Localization, ALanguageChangeIsAnnouncedOnceAndReachesTheApplication)
{
    const AppLanguage before = currentLanguage();
    // Set before the spy exists, so the starting language is known and this call is not counted.
    setCurrentLanguage(AppLanguage::en);
    QSignalSpy spy(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged);
    struct EventCounter : QObject
    {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // A filter on the application object also sees events bound for other objects in its
            // thread, so one language change may be counted several times; hence the check for at
            // least one below.
            if (event->type() == QEvent::LanguageChange)
                ++changes;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    setCurrentLanguage(AppLanguage::esLatin);
    setCurrentLanguage(AppLanguage::esLatin);
    // Runs queued events first, so that a LanguageChange that was posted and not sent directly has
    // arrived before the counter is read.
    test::processEvents();
    // Stops the test here if the count is wrong, since reading entry 0 of an empty spy would be
    // out of range.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<AppLanguage>(), AppLanguage::esLatin);
    EXPECT_GE(counter.changes, 1);
    QCoreApplication::instance()->removeEventFilter(&counter);
    setCurrentLanguage(before);
}
