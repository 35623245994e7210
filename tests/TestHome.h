#pragma once

#include <string>

namespace TestHome
{
/** Points HOME at a fresh temporary folder; call before JUCE is initialised. */
void useFreshHome();

/** The temporary HOME in force. */
std::string path();
} // namespace TestHome
