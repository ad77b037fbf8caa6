// Results of loading and saving parts: one entry per part that could not be loaded or saved.
// The caller owns these objects and deletes them.
#pragma once

#include "NXString.h"
#include "TaggedObject.h"

#include <vector>

namespace NXOpen {

class BasePart;

class PartLoadStatus {
public:
    struct Entry {
        NXString PartName;
        int Status = 0;
        NXString Description;
    };

    explicit PartLoadStatus(std::vector<Entry> entries = {}) : m_entries(std::move(entries)) {}

    int NumberUnloadedParts() const { return static_cast<int>(m_entries.size()); }
    /* Entry i; an index out of range throws NX_ERR_LIST_INDEX. */
    int GetStatus(int index) const;
    NXString GetStatusDescription(int index) const;
    NXString GetPartName(int index) const;
    void Dispose() { delete this; }

private:
    std::vector<Entry> m_entries;
};

class PartSaveStatus {
public:
    struct Entry {
        tag_t Part = NULL_TAG;
        int Status = 0;
    };

    explicit PartSaveStatus(std::vector<Entry> entries = {}) : m_entries(std::move(entries)) {}

    int NumberUnsavedParts() const { return static_cast<int>(m_entries.size()); }
    int GetStatus(int index) const;
    BasePart* GetPart(int index) const;
    void Dispose() { delete this; }

private:
    std::vector<Entry> m_entries;
};

} // namespace NXOpen
