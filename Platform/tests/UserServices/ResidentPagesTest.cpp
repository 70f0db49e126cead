/*
 * Checks how memory pages backed by files are chosen and given back to the kernel. Two tests feed
 * made-up maps and smaps text to the parsers and compare the address ranges they select. The
 * others act on the running process: one drops the test program's own pages and carries on, and
 * one maps a temporary file, hands its pages back and measures the effect in /proc/self/smaps. In
 * both, the content has to read back unchanged.
 */
#include "Platform/Processes/ResidentPages.h"

#include "TestSupport/TestSupport.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace tarnwick::platform;

TEST(ResidentPages, OnlyReadOnlyMappingsOfRegularFilesAreHandedBack)
{
    const QByteArray maps = "55d0a000-55d0b000 r--p 00000000 fd:01 1234 /usr/bin/tarnwick\n"
                            "55d0b000-55d0f000 r-xp 00001000 fd:01 1234 /usr/bin/tarnwick\n"
                            "55d0f000-55d10000 rw-p 00005000 fd:01 1234 /usr/bin/tarnwick\n"
                            "7f0000000000-7f0000021000 rw-p 00000000 00:00 0 \n"
                            "7f0000100000-7f0000200000 r--p 00000000 00:00 0 \n"
                            "7f0000300000-7f0000400000 rw-s 00000000 00:01 77 /memfd:xorg (deleted)\n"
                            "7f0000400000-7f0000500000 r--s 00000000 00:05 9 /SYSV00000000 (deleted)\n"
                            "7f0000500000-7f0000600000 rw-s 00000000 00:05 3 /dev/dri/card0\n"
                            "7f0000600000-7f0000700000 r--s 00000000 fd:01 42 /usr/share/fonts/a font.ttf\n"
                            "7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0 [vdso]\n"
                            "garbage line\n"
                            "7f0000800000-7f0000700000 r--p 00000000 fd:01 43 /usr/lib/backwards.so\n";
    // Kept are the program's r--p and r-xp ranges and the shared read-only font, whose path
    // contains a space. The other lines are writable, have no regular file behind them, do not
    // parse, or end before they start, as 7f0000800000-7f0000700000 does.
    const std::vector<FileMapping> expected
        = { { 0x55d0a000, 0x55d0b000 }, { 0x55d0b000, 0x55d0f000 }, { 0x7f0000600000, 0x7f0000700000 } };
    EXPECT_EQ(readOnlyFileMappings(maps), expected);
}

// Only the program file's mappings that are read-only and hold none of the process's own writes.
TEST(ResidentPages, OnlyUnwrittenReadOnlyMappingsOfTheProgramAreLetGo)
{
    const QByteArray smaps = "55d0a000-55d0b000 r--p 00000000 fd:01 1234 /opt/tarnwick/tarnwick\n"
                             "Rss:                   4 kB\n"
                             "Anonymous:             0 kB\n"
                             "55d0b000-55d0f000 r-xp 00001000 fd:01 1234 /opt/tarnwick/tarnwick\n"
                             "Anonymous:             0 kB\n"
                             "55d0f000-55d10000 r--p 00005000 fd:01 1234 /opt/tarnwick/tarnwick\n"
                             "Anonymous:             4 kB\n"
                             "55d10000-55d11000 rw-p 00006000 fd:01 1234 /opt/tarnwick/tarnwick\n"
                             "Anonymous:             0 kB\n"
                             "7f0000000000-7f0000001000 r--p 00000000 fd:01 77 /usr/lib/libother.so\n"
                             "Anonymous:             0 kB\n"
                             "7f0000001000-7f0000002000 r--p 00000000 fd:01 78 /opt/tarnwick/tarnwick.old\n"
                             "Anonymous:             0 kB\n"
                             "7f0000002000-7f0000003000 r--p 00000000 00:00 0 \n"
                             "Anonymous:             0 kB\n"
                             "7f0000003000-7f0000004000 r--p 00000000 fd:01 1234 /opt/tarnwick/tarnwick\n";
    // The third program mapping is read-only but has 4 kB of anonymous memory, meaning pages the
    // process wrote, so dropping it would lose data. The last one has no Anonymous line and is
    // left out as well. A path must match in full: tarnwick.old does not count.
    const std::vector<FileMapping> expected = { { 0x55d0a000, 0x55d0b000 }, { 0x55d0b000, 0x55d0f000 } };
    EXPECT_EQ(unwrittenReadOnlyMappings(smaps, "/opt/tarnwick/tarnwick"), expected);
}

// The test program's own code and constant data, let go, run and read back as before: this test goes on.
TEST(ResidentPages, ProgramFilePagesLetGoRunAndReadBackUnchanged)
{
    // Static storage puts the text in the program's image instead of on the stack, so it is among
    // the data the call may drop.
    static const char kConstant[] = "constant data of the program file";
    const QByteArray before(kConstant);
    const std::size_t released = letGoOfProgramFilePages();
    EXPECT_GT(released, std::size_t(0));
    EXPECT_EQ(QByteArray(kConstant), before);
    // Again, from the mappings found the first time.
    EXPECT_EQ(letGoOfProgramFilePages(), released);
    EXPECT_EQ(QByteArray(kConstant), before);
}

class ResidentPagesFileTest : public tarnwick::test::TempDirTest
{
};

TEST_F(ResidentPagesFileTest, HandedBackPagesLeaveMemoryAndReadBackUnchanged)
{
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t size = 64 * static_cast<std::size_t>(page);
    QByteArray content(static_cast<qsizetype>(size), Qt::Uninitialized);
    // The pattern repeats after 251 bytes, which does not divide the page size, so neighbouring
    // pages differ. With 4096-byte pages the second page starts with 4096 * 7 % 251 = 58, the
    // first with 0. A page read back from the wrong place would therefore show.
    for (std::size_t i = 0; i < size; ++i)
        content[static_cast<qsizetype>(i)] = static_cast<char>(i * 7 % 251);
    QFile file(path(QStringLiteral("pages")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(content), content.size());
    // Moves Qt's own buffer to the kernel; fsync() below can write out only what the kernel
    // already has.
    file.flush();
    // Dirty pages wait for writeback instead of leaving.
    ASSERT_EQ(fsync(file.handle()), 0);
    // The struct keyword tells the type from the function of the same name, and the braces zero
    // the variable.
    struct statfs filesystem
    {
    };
    ASSERT_EQ(fstatfs(file.handle(), &filesystem), 0);
    if (filesystem.f_type == 0x01021994) // tmpfs pages can only leave to swap
        GTEST_SKIP() << "the temporary folder is in memory";

    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.handle(), 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const auto* bytes = static_cast<const unsigned char*>(mapped);
    const auto sum = [&] { return std::accumulate(bytes, bytes + size, 0ull); };
    // Reading each byte also faults in each page, which is what makes all 64 resident for the
    // check below.
    const unsigned long long written = sum();
    // This process's resident part of the mapping (the file may stay cached for others).
    const auto residentPages = [&] {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        EXPECT_TRUE(smaps.open(QIODevice::ReadOnly));
        // The kernel prints addresses in lower-case hex, as number() does. The dash keeps a longer
        // address with the same leading digits from matching.
        const QByteArray start = QByteArray::number(reinterpret_cast<quintptr>(mapped), 16) + '-';
        bool inMapping = false;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QByteArray first = line.left(line.indexOf(' '));
            // A mapping's header starts with a word such as 7f00-7f10, while field names end in a
            // colon. Each header switches inMapping on or off, so the Rss line taken belongs to
            // this mapping. An Rss of 256 kB with 4096-byte pages gives 256 * 1024 / 4096 = 64.
            if (first.contains('-') && !first.endsWith(':'))
                inMapping = line.startsWith(start);
            else if (inMapping && line.startsWith("Rss:"))
                return line.simplified().split(' ').value(1).toLong() * 1024 / page;
        }
        // A mapping that was not found gives -1 and so cannot pass for one with 0 resident pages.
        return -1L;
    };
    ASSERT_EQ(residentPages(), 64);

    if (handBackFilePages() == 0)
        GTEST_SKIP() << "the kernel does not take pages back on advice";
    // This must come before sum(), which faults the pages in again.
    EXPECT_EQ(residentPages(), 0) << "pages of a file only this process maps leave memory";
    EXPECT_EQ(sum(), written) << "and read back as they were";
    munmap(mapped, size);
}
