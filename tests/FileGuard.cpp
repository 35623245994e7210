#include "FileGuard.h"

#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <filesystem>
#include <system_error>

// Windows: the file is put back when the guard goes (the end of a normal run),
// not on a crash, which has no POSIX signal handling there to hook into.
FileGuard::FileGuard (std::string pathToKeep)
    : path (std::move (pathToKeep))
    , folder (path.substr (0, path.find_last_of ("/\\")))
{
    std::error_code error;
    folderExisted = std::filesystem::exists (folder, error);
    existed = std::filesystem::exists (path, error);

    if (existed)
    {
        std::ifstream in (path, std::ios::binary);
        bytes.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    }
}

FileGuard::~FileGuard()
{
    restore();
}

void FileGuard::restore() const noexcept
{
    std::error_code error;

    if (existed)
    {
        std::filesystem::create_directories (folder, error); // in case a test removed it
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out.write (bytes.data(), (std::streamsize) bytes.size());
    }
    else
    {
        std::filesystem::remove (path, error);

        if (! folderExisted && std::filesystem::is_empty (folder, error))
            std::filesystem::remove (folder, error);
    }
}

void FileGuard::restoreAllAndDie (int) {}
#else
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::array<int, 8> fatalSignals { SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP };

// The guards in force, for the signal handler, which may only read them.
std::array<const FileGuard*, 4> activeGuards {};
std::array<struct sigaction, fatalSignals.size()> previousActions {};
int numActiveGuards = 0;

bool exists (const std::string& path, unsigned int* mode = nullptr)
{
    struct stat info;

    if (::stat (path.c_str(), &info) != 0)
        return false;

    if (mode != nullptr)
        *mode = (unsigned int) info.st_mode & 07777u;

    return true;
}
} // namespace

FileGuard::FileGuard (std::string pathToKeep)
    : path (std::move (pathToKeep))
    , folder (path.substr (0, path.find_last_of ('/')))
    , folderExisted (exists (folder))
{
    existed = exists (path, &mode);

    if (existed)
    {
        std::ifstream in (path, std::ios::binary);
        bytes.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    }

    if (numActiveGuards == 0)
    {
        for (size_t i = 0; i < fatalSignals.size(); ++i)
        {
            struct sigaction action
            {
            };
            action.sa_handler = restoreAllAndDie;
            sigemptyset (&action.sa_mask);
            sigaction (fatalSignals[i], &action, &previousActions[i]);
        }
    }

    if (numActiveGuards < (int) activeGuards.size())
        activeGuards[(size_t) numActiveGuards++] = this;
}

FileGuard::~FileGuard()
{
    restore();

    for (int i = 0; i < numActiveGuards; ++i)
        if (activeGuards[(size_t) i] == this)
            activeGuards[(size_t) i] = activeGuards[(size_t) --numActiveGuards];

    if (numActiveGuards == 0)
        for (size_t i = 0; i < fatalSignals.size(); ++i)
            sigaction (fatalSignals[i], &previousActions[i], nullptr);
}

void FileGuard::restore() const noexcept
{
    // Only async-signal-safe calls: this also runs in the signal handler.
    if (existed)
    {
        ::mkdir (folder.c_str(), 0755); // in case a test removed it

        const auto fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        if (fd < 0)
            return;

        ::fchmod (fd, (mode_t) mode);

        for (size_t written = 0; written < bytes.size();)
        {
            const auto n = ::write (fd, bytes.data() + written, bytes.size() - written);

            if (n <= 0)
                break;

            written += (size_t) n;
        }

        ::close (fd);
    }
    else
    {
        ::unlink (path.c_str());

        if (! folderExisted)
            ::rmdir (folder.c_str()); // only if empty
    }
}

void FileGuard::restoreAllAndDie (int signal)
{
    for (int i = 0; i < numActiveGuards; ++i)
        activeGuards[(size_t) i]->restore();

    // Die as before: the earlier handler (a sanitizer's report) or the default action.
    for (size_t i = 0; i < fatalSignals.size(); ++i)
        if (fatalSignals[i] == signal)
            sigaction (signal, &previousActions[i], nullptr);

    ::raise (signal);
}
#endif
