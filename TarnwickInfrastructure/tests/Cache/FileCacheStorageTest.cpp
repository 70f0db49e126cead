/*
 * Runs the file-backed cache against real folders and checks what it leaves on disk: file names,
 * one folder per scope, contents, times and permissions. A record's payload is the file's whole
 * content and its stored time is the file's modification time, so a test can change either from
 * outside and read it back. Tests go in through write and look at the file with plain Qt or POSIX
 * calls, which checks the layout apart from the read path. Nothing creates the base folder before
 * the first write.
 */
#include "TarnwickInfrastructure/Cache/FileCacheStorage.h"

#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarnwick;

namespace {

// The odd 123 milliseconds matter: a storage that kept whole seconds only would miss the
// one-millisecond limit in the round-trip test.
const QDateTime t0(QDate(2027, 3, 1), QTime(9, 30, 15, 123), Qt::UTC);

class FileCacheStorageTest : public tarnwick::test::TempDirTest
{
protected:
    // Must stay above storage, because members are initialised in declaration order and storage is
    // built from it.
    QString base = path(QStringLiteral("AppCache"));
    CacheStorageFile storage { base };

    QByteArray fileContent(const QString& file) const
    {
        // A file that cannot be opened gives a marker instead of an empty array, so it cannot pass
        // for a record with an empty payload.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST(CacheStorageFileNames, EscapingTable)
{
    // Letters, marks and digits of any script stay, as do '-' and '.'; other characters become the
    // %XX form of their UTF-8 bytes, so U+2215 (E2 88 95) gives "%E2%88%95". The percent sign is
    // escaped too, which keeps "a b" and "a%20b" apart. A lone surrogate is written as its own
    // three bytes, ED A0 80 for D800, where an ordinary UTF-8 conversion would put a replacement
    // character.
    struct Case
    {
        QString name;
        const char* escaped;
    };
    const Case cases[] = {
        { QStringLiteral("signed-in-account"), "signed-in-account" },
        { QStringLiteral("article.focus.en"), "article.focus.en" }, { QString(), "" },
        { QStringLiteral("a b"), "a%20b" }, { QStringLiteral("a%20b"), "a%2520b" },
        { QStringLiteral("~"), "%7E" }, { QStringLiteral("a/b"), "a%2Fb" },
        { QStringLiteral("a\\b"), "a%5Cb" }, { QStringLiteral(".."), ".." },
        { QStringLiteral("../../etc/passwd"), "..%2F..%2Fetc%2Fpasswd" },
        { QString::fromUtf16(u"a\0b", 3), "a%00b" }, { QStringLiteral("line\nbreak"), "line%0Abreak" },
        { QStringLiteral("username-available.ñandú"), "username-available.ñandú" },
        { QString::fromUtf16(u"e\u0301\u0663"), "e\u0301\u0663" }, // combining mark, Arabic-Indic digit
        { QString::fromUtf16(u"\u2215\uFF0F"), "%E2%88%95%EF%BC%8F" }, // look-alike slashes are symbols
        { QString::fromUtf16(u"\U0001F600"), "%F0%9F%98%80" }, // a symbol outside the BMP
        { QString::fromUtf16(u"\U00010400"), "\U00010400" }, // a letter outside the BMP
        { QString(QChar(0xD800)) + QLatin1Char('x'), "%ED%A0%80x" }, // lone surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(CacheStorageFile::escapeName(c.name), QString::fromUtf8(c.escaped)) << c.name.toStdString();
}

TEST_F(FileCacheStorageTest, NoNameLeavesItsScopeFolder)
{
    // The explicit length 5 keeps the characters behind the NUL, which would otherwise end the
    // string at "..".
    const QString hostile[] = {
        QString(),
        QStringLiteral("."),
        QStringLiteral(".."),
        QStringLiteral("/"),
        QStringLiteral("../user/x"),
        QStringLiteral("/etc/passwd"),
        QString::fromUtf16(u"..\0/x", 5),
        QString(QChar(0xDC00)) + QStringLiteral("/.."),
    };
    const QString scopeDir = base + QStringLiteral("/shared");
    for (const QString& name : hostile) {
        const QString file = storage.filePath(name, CacheScope::shared);
        const QFileInfo info(file);
        EXPECT_EQ(info.absolutePath(), scopeDir) << name.toStdString();
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".cache")));
        // A raw NUL would cut the path short once it reached the system calls.
        EXPECT_FALSE(file.contains(QChar(0)));

        storage.write(CacheRecord("x", t0), name, CacheScope::shared);
        EXPECT_EQ(storage.read(name, CacheScope::shared), CacheRecord("x", t0)) << name.toStdString();
    }
    EXPECT_EQ(storage.filePath(QString(), CacheScope::shared), scopeDir + QStringLiteral("/.cache"));
    // Everything landed directly in the scope folder, one file per name.
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("shared") });
    // Two names that shared a file would make this count fall below the number of names. Hidden is
    // needed because the empty name and the dotted ones give files that start with a dot.
    EXPECT_EQ(QDir(scopeDir).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(std::size(hostile)));
}

TEST_F(FileCacheStorageTest, RoundTripKeepsPayloadAndTime)
{
    // Seven characters of JSON, a NUL and 0xff make 9. The length must be given, or the array
    // would stop at the NUL; 0xff is not valid UTF-8, so a detour through text would show.
    const QByteArray payload("{\"a\":1}\0\xff", 9);
    storage.write(CacheRecord(payload, t0), QStringLiteral("signed-in-account"), CacheScope::user);

    const QString file = base + QStringLiteral("/user/signed-in-account.cache");
    EXPECT_EQ(fileContent(file), payload);
    const auto read = storage.read(QStringLiteral("signed-in-account"), CacheScope::user);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->payload(), payload);
    EXPECT_LE(std::abs(read->storedAt().msecsTo(t0)), 1);
    // Comparing instants would also accept a local time, so the UTC form is checked by itself.
    EXPECT_EQ(read->storedAt().timeSpec(), Qt::UTC);

    // Overwriting replaces both payload and time; an empty payload is a record too.
    storage.write(
        CacheRecord(QByteArray(), t0.addDays(-3)), QStringLiteral("signed-in-account"), CacheScope::user);
    // The second time is three days earlier than the first: the last write wins, not the newest
    // date.
    EXPECT_EQ(storage.read(QStringLiteral("signed-in-account"), CacheScope::user),
        CacheRecord(QByteArray(), t0.addDays(-3)));
}

TEST_F(FileCacheStorageTest, HandEditedFileIsReadWithItsNewDate)
{
    storage.write(CacheRecord("old", t0), QStringLiteral("page"), CacheScope::shared);
    const QString file = base + QStringLiteral("/shared/page.cache");
    const QDateTime edited = t0.addSecs(3600);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("edited by hand");
        // Without the flush the buffered text would reach the disk on close, after the date was
        // set, and move the modification time to now.
        f.flush();
        ASSERT_TRUE(f.setFileTime(edited, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(
        storage.read(QStringLiteral("page"), CacheScope::shared), CacheRecord("edited by hand", edited));
}

TEST(FileCacheStorageTimes, FileDatedOutOfRangeReadsAsNoRecord)
{
    // Only a file system that keeps 64-bit times (tmpfs) can hold such a date; ext4 clamps it.
    QTemporaryDir dir(QStringLiteral("/dev/shm/tarnwick-cache-XXXXXX"));
    if (!dir.isValid())
        GTEST_SKIP() << "no tmpfs at /dev/shm";
    CacheStorageFile storage(dir.path());
    storage.write(CacheRecord("old", t0), QStringLiteral("page"), CacheScope::shared);
    const QByteArray file = QFile::encodeName(dir.path() + QStringLiteral("/shared/page.cache"));
    // QDateTime counts milliseconds in 64 bits. 2^60 seconds is about 1.15e21 ms, far over the
    // limit of about 9.2e18, and the negative value is as far below the lower one.
    for (const time_t seconds : { time_t(1) << 60, -(time_t(1) << 60) }) {
        SCOPED_TRACE(qint64(seconds));
        const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
        ASSERT_EQ(utimensat(AT_FDCWD, file.constData(), times, 0), 0);
        struct stat status
        {
        };
        ASSERT_EQ(stat(file.constData(), &status), 0);
        // The call can succeed and still store a clamped date, which would then read as an
        // ordinary record, so the stored value is compared first.
        if (status.st_mtim.tv_sec != seconds)
            GTEST_SKIP() << "this file system clamps file times";
        EXPECT_EQ(storage.read(QStringLiteral("page"), CacheScope::shared), std::nullopt);
    }
}

TEST_F(FileCacheStorageTest, ScopesLiveInTheirOwnFolders)
{
    storage.write(CacheRecord("s", t0), QStringLiteral("n"), CacheScope::shared);
    storage.write(CacheRecord("u", t0), QStringLiteral("n"), CacheScope::user);
    EXPECT_EQ(fileContent(base + QStringLiteral("/shared/n.cache")), "s");
    EXPECT_EQ(fileContent(base + QStringLiteral("/user/n.cache")), "u");

    // Takes the scope's folder away along with its files, but leaves the base folder and the other
    // scope alone.
    storage.removeAll(CacheScope::user);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/user")));
    EXPECT_EQ(storage.read(QStringLiteral("n"), CacheScope::user), std::nullopt);
    EXPECT_EQ(storage.read(QStringLiteral("n"), CacheScope::shared), CacheRecord("s", t0));
    EXPECT_TRUE(QFileInfo(base).isDir());
}

TEST_F(FileCacheStorageTest, MissingThingsAreSilent)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(storage.read(QStringLiteral("never"), CacheScope::shared), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(base)) << "reading creates nothing";

    storage.write(CacheRecord("x", t0), QStringLiteral("gone"), CacheScope::shared);
    storage.remove(QStringLiteral("gone"), CacheScope::shared);
    // The second removal meets a file that is already gone, and the next call a scope folder that
    // was never made.
    storage.remove(QStringLiteral("gone"), CacheScope::shared);
    storage.removeAll(CacheScope::user);
    EXPECT_EQ(storage.read(QStringLiteral("gone"), CacheScope::shared), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(FileCacheStorageTest, FailedWriteIsReportedAndAbsorbed)
{
    // A plain file where the base folder should be: the scope folder cannot be made.
    {
        QFile blocker(base);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    testing::internal::CaptureStdout();
    storage.write(CacheRecord("x", t0), QStringLiteral("private-name"), CacheScope::user);
    const std::string printed = testing::internal::GetCapturedStdout();
    // One newline means one line of report; the record's name must not be in it.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_EQ(printed.find("private-name"), std::string::npos);
    EXPECT_EQ(storage.read(QStringLiteral("private-name"), CacheScope::user), std::nullopt);
}

TEST_F(FileCacheStorageTest, CacheFoldersAndFilesAreReadableByTheUserOnly)
{
    storage.write(CacheRecord(QByteArray("{\"email\":\"a@example.com\"}"), t0),
        QStringLiteral("signed-in-account"), CacheScope::user);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Qt reports the current user's rights a second time under the User flags. Masking them leaves
    // owner, group and others, so equality proves that the last two have none.
    const auto userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    for (const QString& folder : QStringList { base, base + QStringLiteral("/user") })
        EXPECT_EQ(QFile::permissions(folder) & ~userBits, ownerOnly) << folder.toStdString();
    EXPECT_EQ(QFile::permissions(base + QStringLiteral("/user/signed-in-account.cache")) & ~userBits,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
