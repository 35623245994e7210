#include "TestHome.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace
{
std::string homePath;
}

void TestHome::useFreshHome()
{
    char pattern[] = "/tmp/corvalen-test-home-XXXXXX";

    if (mkdtemp (pattern) == nullptr)
        throw std::runtime_error ("cannot create a temporary HOME");

    homePath = pattern;
    setenv ("HOME", pattern, 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DOCUMENTS_DIR");
}

std::string TestHome::path() { return homePath; }
