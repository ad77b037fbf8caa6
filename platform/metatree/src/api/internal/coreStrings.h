// The texts of the service's interface: handles of the core library's string service, which
// the tree service reads and writes through that service of the KivoCore library beside it.
#pragma once

#include "kivocore/mzIStringService.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace metatreeApi {

// Thrown when a text cannot be read or written: the string service is missing or refused the
// call. The interface's operations turn it into their failure code.
class textErrorC : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An exported symbol of the KivoCore library in the folder this library was loaded from (loaded
// on first use); null when there is no such library or symbol. Any thread may call.
void* coreLibrarySymbol(const char* symbol);

// The service I of the KivoCore library beside this one, by its getter symbol (a function that
// stores one counted reference in the cell it is given); null when it cannot be had.
template <class I> I* bindCoreService(const char* getterSymbol) {
    auto getter = reinterpret_cast<void (*)(I**)>(coreLibrarySymbol(getterSymbol));
    if (getter == nullptr) {
        return nullptr;
    }
    I* service = nullptr;
    getter(&service);
    return service;
}

// The core library's string service, bound on first use from KivoCore in the folder this
// library was loaded from; null when it cannot be bound. Any thread may call.
mzIStringService* coreStringService();

// The text of a handle (0 is the empty text). Throws textErrorC.
std::u16string readText(mzStringHandle text);
// Replaces the text in the cell; a 0 cell receives a new text that its holder then owns.
// Throws textErrorC and leaves the cell as it was.
void putText(mzStringHandle* cell, std::u16string_view text);
// Appends to the text in the cell, as putText for a 0 cell. Throws textErrorC.
void appendText(mzStringHandle* cell, std::u16string_view text);

} // namespace metatreeApi
