/*
 * Loads the built bundle at 48 kHz with 512-sample blocks and checks its reported name.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

TEST (HostedCorvalen, loadsFromTheBuiltBundle)
{
    juce::String error;
    auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_EQ (plugin->getName(), "Corvalen");
}
