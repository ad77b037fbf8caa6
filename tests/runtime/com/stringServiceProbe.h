// Test access to a string service at its interface: the local service of the plug-in, or the
// core library's service bound from the product folder of the build. Texts made through the
// probe are destroyed with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivocore/mzIStringService.h"

class KivoStartupLoader;

// A loader of the build's product folder, made once per process, for binding the core
// library's services directly (the process's own getters may have settled on others).
KivoStartupLoader* productFolderLoader();

class stringServiceProbeC {
public:
    // "local" or "core library".
    explicit stringServiceProbeC(const std::string& implementation);
    ~stringServiceProbeC();
    stringServiceProbeC(const stringServiceProbeC&) = delete;
    stringServiceProbeC& operator=(const stringServiceProbeC&) = delete;

    mzIStringService* operator->() const { return m_service; }
    mzIStringService* service() const { return m_service; }

    // A new text holding the units (kept for destruction).
    mzStringHandle text(const std::u16string& units);
    // Keeps a handle that an operation made, for destruction; answers it.
    mzStringHandle keep(mzStringHandle handle);
    // The units of a text, read through a 16-bit receiver.
    std::u16string read(mzStringHandle handle) const;
    // A handle-out operation's answer: the text it made into *handle, or "<fail>" when it
    // answered 1. (A pointer, so that the call that fills it runs first.)
    std::u16string made(uint32_t status, const mzStringHandle* handle);
    // The units of an in-place edit's target, or "<fail>" when the edit answered 1.
    std::u16string edited(uint32_t status, mzStringHandle handle) const;
    // The bytes an export hands to a byte receiver, as hex ("C3 A9").
    std::string exportedHex(uint32_t (mzIStringService::*operation)(mzStringHandle,
                                                                    mzIByteReceiver*),
                            mzStringHandle handle) const;

private:
    mzIStringService* m_service = nullptr;
    std::vector<mzStringHandle> m_handles;
};

// A number as text, for table answers (doubles in their shortest exact form).
std::u16string asText(double value);
template <class Integer> std::u16string asText(Integer value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}
