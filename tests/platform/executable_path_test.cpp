// The running program's own path, from which the data installed beside it is found.
#include "platform/shell/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExecutablePath, IsThisTestProgramsOwnFile)
{
    namespace fs = std::filesystem;
    const fs::path program = executablePath();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(program.is_absolute()) << program;
    EXPECT_EQ(program.filename(), "test_platform");
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_FALSE(fs::is_symlink(program)) << "links resolved";
}

}  // namespace
