// Errors of an operation on several objects (reference sets of components ...): one entry per
// object that failed, each with the object and NX's description. The caller deletes the list.
#pragma once

#include "NXString.h"
#include "TaggedObject.h"

#include <memory>
#include <vector>

namespace NXOpen {

class NXObject;

class ErrorInfo {
public:
    ErrorInfo(tag_t object, int code, NXString description)
        : m_object(object), m_code(code), m_description(std::move(description)) {}

    NXString Description() const { return m_description; }
    int ErrorCode() const { return m_code; }
    /* The object that failed, nullptr for an error of no object. */
    NXObject* ErrorObject() const;

private:
    tag_t m_object;
    int m_code;
    NXString m_description;
};

class ErrorList {
public:
    int Length() const { return static_cast<int>(m_entries.size()); }
    /* Entry index (owned by the list); out of range throws NX_ERR_LIST_INDEX. */
    ErrorInfo* GetErrorInfo(int index) const;
    void Append(tag_t object, int code, const NXString& description);
    void Dispose() { delete this; }

private:
    std::vector<std::unique_ptr<ErrorInfo>> m_entries;
};

} // namespace NXOpen
