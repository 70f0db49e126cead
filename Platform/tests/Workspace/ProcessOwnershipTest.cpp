/*
 * Checks when a process counts as running a given program, using a table of made-up processes in
 * place of the real ones. Either its executable or the first word of its command line has to be
 * that program.
 */
#include "Platform/Workspace/ProcessOwnership.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

class FakeProcessFacts final : public ProcessFacts
{
public:
    // A process id missing from the table gives an empty value, which is how an unknown process
    // looks to the code under test.
    QString executable(qint32 pid) const override { return executables.value(pid); }
    QStringList commandLine(qint32 pid) const override { return commandLines.value(pid); }

    QHash<qint32, QString> executables;
    QHash<qint32, QStringList> commandLines;
};

} // namespace

TEST(ProcessOwnership, OnlyAProcessRunningTheEntrysProgramIsProvenItsOwn)
{
    const QString program = QStringLiteral("/opt/notes/bin/notes");
    FakeProcessFacts facts;
    // Process 11 runs another binary but has the program as its first word, as after a launcher
    // script; process 12 merely has it as a later argument.
    facts.executables = { { 10, program }, { 11, QStringLiteral("/opt/notes/lib/notes-bin") },
        { 12, QStringLiteral("/usr/bin/sleep") } };
    facts.commandLines = { { 10, { program } }, { 11, { program, QStringLiteral("--new-window") } },
        { 12, { QStringLiteral("sleep"), program } } };

    EXPECT_TRUE(processRunsProgram(facts, 10, program)) << "its executable";
    EXPECT_TRUE(processRunsProgram(facts, 11, program)) << "started by the entry's program";
    EXPECT_FALSE(processRunsProgram(facts, 12, program)) << "an argument proves nothing";
    EXPECT_FALSE(processRunsProgram(facts, 13, program)) << "nothing known";
    EXPECT_FALSE(processRunsProgram(facts, 10, QString())) << "an entry without a program";
    EXPECT_FALSE(processRunsProgram(facts, 0, program));
}
