/*
 * Tests a run's destination by trying it: a probe file is opened in the folder and removed again.
 * The run mode picks the folder check or the video file check, and other modes pass untested.
 */
#include "program/output_target.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Creating a file is the one test of writability that holds for every file system and user.
bool acceptsAFile(const fs::path& folder, std::string* reason)
{
    const fs::path probe = folder / ".sablewind-write-test";
    std::FILE* file = std::fopen(probe.string().c_str(), "wb");
    if (file == nullptr) {
        *reason = "cannot write in folder " + quoteArgument(folder.string().c_str());
        return false;
    }
    std::fclose(file);
    // Opening the probe has already settled the answer, so a failed removal does not change it.
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
}

bool checkCaptureFolder(const fs::path& folder, std::string* reason)
{
    std::error_code failure;
    fs::create_directories(folder, failure);
    // An existing folder is no error to create_directories, so capturing into the same folder
    // again passes.
    if (failure || !fs::is_directory(folder)) {
        *reason = "cannot create folder: " + (failure ? failure.message() : std::string("a file has that name"));
        return false;
    }
    return acceptsAFile(folder, reason);
}

bool checkVideoFile(const fs::path& file, bool force, std::string* reason)
{
    // Taking an error code keeps these lookups from throwing; a path that cannot be looked up
    // reads as absent and goes on to the folder tests.
    std::error_code status;
    if (fs::is_directory(file, status)) {
        *reason = "is a folder, not a video file name";
        return false;
    }
    if (fs::exists(file, status) && !force) {
        *reason = "exists; give --force to replace it";
        return false;
    }
    // A bare name such as clip.mp4 has an empty parent path, which would fail the folder test; it
    // means the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, status)) {
        *reason = "its folder " + quoteArgument(folder.string().c_str()) + " does not exist";
        return false;
    }
    return acceptsAFile(folder, reason);
}

}  // namespace

bool checkOutputTarget(const CommandLine& options, std::string* reason)
{
    // The checks write their reason unconditionally, while the caller may pass null.
    std::string why;
    bool writable = true;
    if (options.mode == RUN_CAPTURE)
        writable = checkCaptureFolder(options.target, &why);
    else if (options.mode == RUN_VIDEO)
        writable = checkVideoFile(options.target, options.force, &why);
    if (!writable && reason)
        *reason = why;
    return writable;
}
