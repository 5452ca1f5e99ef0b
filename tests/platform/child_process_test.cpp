/*
 * Runs real programs such as sh, wc and sleep as children and checks what comes back: their text,
 * their exit status and the bytes on a passed descriptor. shellSays starts a script, reads its
 * output to the end and only then waits for it. Tests that need an input pipe, a deadline or a
 * signal drive a ChildProcess themselves.
 */
#include "platform/posix/child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// The output of sh -c script run with the setup (its output and error on one pipe).
std::string shellSays(const std::string& script, ChildSetup setup = {}, int* status = nullptr)
{
    setup.output = STREAM_PIPE;
    setup.error = STREAM_PIPE;
    ChildProcess shell;
    std::string error;
    // A failed start comes back as text, so the caller's comparison fails with the reason in view;
    // status is then left untouched.
    if (!shell.start({"sh", "-c", script}, setup, &error))
        return "not started: " + error;
    // Reading comes before waiting: a child with more output than the pipe holds would block on
    // its write and never exit.
    const std::string text = shell.readOutput();
    const int exitStatus = shell.wait();
    if (status)
        *status = exitStatus;
    return text;
}

TEST(ChildProcess, TheChildGetsItsArgumentsFolderAndEnvironment)
{
    setenv("SABLEWIND_KEPT", "kept", 1);
    setenv("SABLEWIND_REMOVED", "there", 1);
    ChildSetup setup;
    setup.workingDirectory = "/tmp";
    // An empty value removes the variable: the script's ${SABLEWIND_REMOVED-gone} yields "gone"
    // only when it is unset, and nothing when it is set but empty.
    setup.environment = {{"SABLEWIND_ADDED", "a b"}, {"SABLEWIND_REMOVED", ""}};
    EXPECT_EQ(shellSays("echo \"$PWD|$SABLEWIND_KEPT|$SABLEWIND_ADDED|${SABLEWIND_REMOVED-gone}\"", setup),
              "/tmp|kept|a b|gone\n");
    // Arguments reach it as they are: no shell of ours splits or expands them.
    ChildSetup plain;
    plain.output = STREAM_PIPE;
    ChildProcess echo;
    ASSERT_TRUE(echo.start({"printf", "%s|", "two words", "$HOME", "'quoted'"}, plain));
    EXPECT_EQ(echo.readOutput(), "two words|$HOME|'quoted'|");
    EXPECT_EQ(echo.wait(), 0);
}

TEST(ChildProcess, ExitStatusesAndSignalsAreTold)
{
    // Death by a signal is told as -1, while a plain exit with 130 stays 130.
    struct Case {
        const char* script;
        int status;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 130", 130}, {"kill -KILL $$", -1}};
    for (const Case& c : cases) {
        // 99 matches no case, so a shell that did not start cannot pass.
        int status = 99;
        shellSays(c.script, {}, &status);
        EXPECT_EQ(status, c.status) << c.script;
    }
    std::string error;
    ChildProcess missing;
    EXPECT_FALSE(missing.start({"sablewind-no-such-program"}, {}, &error));
    EXPECT_NE(error.find("sablewind-no-such-program"), std::string::npos) << error;
}

TEST(ChildProcess, InputPipeCarriesBytesAndABrokenPipeIsAFailedWrite)
{
    ChildSetup setup;
    setup.input = STREAM_PIPE;
    setup.output = STREAM_PIPE;
    ChildProcess counter;
    ASSERT_TRUE(counter.start({"wc", "-c"}, setup));
    const std::string bytes(100000, 'x');  // more than a pipe holds at once
    std::string counted;
    // wc prints its count only at the end of its input, so closeInput must come before join, or
    // both sides would wait for ever.
    std::thread reader([&] { counted = counter.readOutput(); });
    EXPECT_TRUE(counter.writeInput(bytes.data(), bytes.size()));
    counter.closeInput();
    reader.join();
    EXPECT_EQ(std::atoi(counted.c_str()), 100000);
    EXPECT_EQ(counter.wait(), 0);

    ChildProcess quitter;
    ASSERT_TRUE(quitter.start({"true"}, setup));
    // true exits without reading; waiting first makes sure the pipe's reading end is gone before
    // the write.
    quitter.waitFor(5000, nullptr);
    EXPECT_FALSE(quitter.writeInput(bytes.data(), bytes.size())) << "no SIGPIPE, a failed write";
}

TEST(ChildProcess, OnlyThePassedDescriptorGoesAlong)
{
    int made[2];
    ASSERT_EQ(pipe(made), 0);
    // Moved above 3 and 4 so the child's view can tell them apart; not close-on-exec, so they
    // would leak without the helper's care.
    const int ends[2] = {fcntl(made[0], F_DUPFD, 40), fcntl(made[1], F_DUPFD, 40)};
    close(made[0]);
    close(made[1]);
    ChildSetup setup;
    setup.passDescriptor = ends[1];
    const std::string open = shellSays("for fd in 3 4 " + std::to_string(ends[0]) + " " + std::to_string(ends[1]) +
                                           "; do [ -e /proc/self/fd/$fd ] && printf '%s ' $fd; done; echo >&3 hello",
                                       setup);
    EXPECT_EQ(open, "3 ") << "descriptor 3 is the passed one; nothing else of ours is open";
    // With the last writing end closed, the read below returns 0 instead of hanging if the child
    // wrote nothing.
    close(ends[1]);
    char text[16] = {};
    EXPECT_EQ(read(ends[0], text, sizeof text - 1), 6);
    EXPECT_STREQ(text, "hello\n");
    close(ends[0]);
}

TEST(ChildProcess, WaitingHasADeadlineAndKillEndsAtOnce)
{
    ChildProcess sleeper;
    ASSERT_TRUE(sleeper.start({"sleep", "30"}, {}));
    int status = 0;
    EXPECT_FALSE(sleeper.waitFor(50, &status));
    EXPECT_TRUE(sleeper.running());
    sleeper.kill();
    EXPECT_FALSE(sleeper.running());

    ChildProcess interrupted;
    ASSERT_TRUE(interrupted.start({"sleep", "30"}, {}));
    interrupted.signal(SIGTERM);
    // The limit is well under the 30 seconds of sleep, so success here means that the signal ended
    // it.
    EXPECT_TRUE(interrupted.waitFor(10000, &status));
    EXPECT_EQ(status, -1);
}

}  // namespace
