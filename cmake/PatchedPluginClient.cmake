# The framework's VST3 client trusts the private-data size stored at the end of
# a component state and subtracts it from the state's size unchecked, so a
# crafted state makes it read far outside the buffer (a host crash) before our
# own code sees any byte. No JUCE release checks it, so the build copies the
# installed juce_audio_plugin_client into the build folder, rewrites that one
# place, and points the client targets of our formats at the copy. Only CMake
# file operations are used, so the step also runs in cross builds.

get_target_property(_corvalen_modules_dir juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(_corvalen_client_source "${_corvalen_modules_dir}/juce_audio_plugin_client")
set(_corvalen_client_copy "${CMAKE_BINARY_DIR}/patched_juce_modules/juce_audio_plugin_client")
set(_corvalen_wrapper "VST3/juce_VST3_Wrapper.cpp")

if(NOT EXISTS "${_corvalen_client_source}/${_corvalen_wrapper}")
    message(FATAL_ERROR "The JUCE VST3 client to patch was not found in ${_corvalen_client_source}")
endif()

# The format targets compile every entry file of the module, so the whole module
# is copied; the wrapper itself is written below, patched.
file(COPY "${_corvalen_client_source}/" DESTINATION "${_corvalen_client_copy}"
     PATTERN "juce_VST3_Wrapper.cpp" EXCLUDE)

set(_corvalen_unchecked [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]=])

set(_corvalen_checked [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // Patched by Corvalen's build: a size that does not fit inside the
                // state is damage, and the whole state is refused.
                if (privateDataSize > size - jucePrivDataIdentifierSize - sizeof (uint64))
                    return;

                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= jmin (size, (uint64) sizeof (uint64));
]=])

# Reading drops the carriage returns of the installed file's Windows line ends,
# so the texts above match and the copy gets Unix line ends.
file(READ "${_corvalen_client_source}/${_corvalen_wrapper}" _corvalen_text)

string(FIND "${_corvalen_text}" "${_corvalen_unchecked}" _corvalen_first)
string(FIND "${_corvalen_text}" "${_corvalen_unchecked}" _corvalen_last REVERSE)
if(_corvalen_first EQUAL -1 OR NOT _corvalen_first EQUAL _corvalen_last)
    message(FATAL_ERROR
        "The private-data size read in ${_corvalen_client_source}/${_corvalen_wrapper} is not the "
        "code this build knows how to patch (a different JUCE?). Update cmake/PatchedPluginClient.cmake; "
        "the VST3 client must not be built unpatched.")
endif()

string(REPLACE "${_corvalen_unchecked}" "${_corvalen_checked}" _corvalen_text "${_corvalen_text}")

# Written only when it changes, so reconfiguring does not rebuild the client.
file(WRITE "${_corvalen_client_copy}/${_corvalen_wrapper}.new" "${_corvalen_text}")
file(COPY_FILE "${_corvalen_client_copy}/${_corvalen_wrapper}.new" "${_corvalen_client_copy}/${_corvalen_wrapper}"
     ONLY_IF_DIFFERENT)
file(REMOVE "${_corvalen_client_copy}/${_corvalen_wrapper}.new")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_corvalen_client_source}/${_corvalen_wrapper}")

# Every plug-in client target we build compiles the copy instead of the installed sources.
if(NOT TARGET juce_audio_plugin_client_VST3)
    message(FATAL_ERROR "JUCE defines no juce_audio_plugin_client_VST3 target to point at the patched client")
endif()

foreach(_corvalen_format IN ITEMS VST3 AAX)
    set(_corvalen_target juce_audio_plugin_client_${_corvalen_format})
    if(TARGET ${_corvalen_target})
        get_target_property(_corvalen_sources ${_corvalen_target} INTERFACE_SOURCES)
        set(_corvalen_redirected)
        foreach(_corvalen_file IN LISTS _corvalen_sources)
            string(FIND "${_corvalen_file}" "${_corvalen_client_source}/" _corvalen_at)
            if(_corvalen_at EQUAL 0)
                string(LENGTH "${_corvalen_client_source}" _corvalen_length)
                string(SUBSTRING "${_corvalen_file}" ${_corvalen_length} -1 _corvalen_relative)
                set(_corvalen_file "${_corvalen_client_copy}${_corvalen_relative}")
            endif()
            list(APPEND _corvalen_redirected "${_corvalen_file}")
        endforeach()
        set_property(TARGET ${_corvalen_target} PROPERTY INTERFACE_SOURCES "${_corvalen_redirected}")
    endif()
endforeach()

get_target_property(_corvalen_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
if(NOT "${_corvalen_client_copy}/juce_audio_plugin_client_VST3.cpp" IN_LIST _corvalen_sources)
    message(FATAL_ERROR "The VST3 client target does not compile the patched copy: ${_corvalen_sources}")
endif()
