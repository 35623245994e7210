#include "TestHome.h"

#include <cstdlib>
#include <stdexcept>

#if defined(_WIN32)
#include <filesystem>
#include <random>
#else
#include <unistd.h>
#endif

namespace
{
std::string homePath;
}

void TestHome::useFreshHome()
{
#if defined(_WIN32)
    // Windows finds Documents and the application-data folders without HOME:
    // a run that must not touch them needs its own user profile (under Wine, a
    // fresh WINEPREFIX and HOME, as scripts/test-windows.sh gives every run).
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() / ("corvalen-test-home-" + std::to_string (random()));

    if (! std::filesystem::create_directories (folder))
        throw std::runtime_error ("cannot create a temporary HOME");

    homePath = folder.string();
    _putenv_s ("HOME", homePath.c_str());
#else
    char pattern[] = "/tmp/corvalen-test-home-XXXXXX";

    if (mkdtemp (pattern) == nullptr)
        throw std::runtime_error ("cannot create a temporary HOME");

    homePath = pattern;
    setenv ("HOME", pattern, 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DOCUMENTS_DIR");
#endif
}

std::string TestHome::path() { return homePath; }
