// KivoComApi::DictionaryObj: a dictionary object of the catalogue ("scripting.dictionary"), held
// through its call-by-name handle and passed by value between the scripting interfaces and their
// implementations.
#pragma once

#include "runtime/com/mzIDispatchC.h"

namespace KivoComApi {

/// A dictionary of the catalogue: its handle and nothing else (an empty handle is the empty
/// dictionary, which holds nothing and answers no call). Copies share the dictionary. One thread
/// at a time, like the handle.
class DictionaryObj {
public:
    DictionaryObj() = default;
    explicit DictionaryObj(const mzIDispatchC& dictionary) : m_dictionary(dictionary) {}

    /// The dictionary's call-by-name handle (empty for the empty dictionary).
    const mzIDispatchC& dispatch() const { return m_dictionary; }
    bool isEmpty() const { return !m_dictionary.isValid(); }

private:
    mzIDispatchC m_dictionary;
};

} // namespace KivoComApi
