#pragma once

#include <string>
#include <vector>

/** Keeps a file as a test run found it: when the guard goes, the file gets its
    bytes back, or is removed again if it was absent (with its folder, when the
    run created that and left it empty). A fatal signal (a failed assertion
    that aborts, a crash, an interrupt) puts the file back too before the
    process dies as it would have; only SIGKILL gets past it. On Windows the
    file is put back only when the guard goes (a run that ends normally).

    For files outside the test HOME that tests must use, such as the editor's
    all-users settings file.
*/
class FileGuard
{
public:
    explicit FileGuard (std::string path);
    ~FileGuard();

    /** Puts the file back as it was found; the guard stays in force. */
    void restore() const noexcept;

    FileGuard (const FileGuard&) = delete;
    FileGuard& operator= (const FileGuard&) = delete;

private:
    static void restoreAllAndDie (int signal);

    std::string path;
    std::string folder;
    bool existed = false;
    bool folderExisted = false;
    unsigned int mode = 0644;
    std::vector<char> bytes;
};
