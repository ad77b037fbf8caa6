// The lists of an INI document: its sections (the children "SECTION" of the document's root,
// whatever that root's keyword) and the entries of one section. Lookups ignore case and search
// from the last child backwards, so among repeated names or keys the last one wins; a child
// visited without "NAME" / "KEY" has an empty one afterwards.
#pragma once

#include "model/ini/mIniBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The sections under a document root. Owns bit and copy rule as metaObjectC.
class mIniSectionsC : public metaObjKeyContainerTemplateC<mIniSectionC> {
public:
    mIniSectionsC() = default;
    mIniSectionsC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}

    /// The number of "SECTION" children.
    using metaObjKeyContainerTemplateC::count;
    /// A view of the index-th section; an empty view when there is none.
    mIniSectionC getAt(int32_t index) const { return at(index); }
    /// The last section whose "NAME" equals the name ignoring case; an empty view when none.
    mIniSectionC findSection(const mzComStringC& name) const;
};

/// The entries of a "SECTION" node. Owns bit and copy rule as metaObjectC.
class mIniEntriesC : public metaObjKeyContainerTemplateC<mIniEntryC> {
public:
    mIniEntriesC() = default;
    mIniEntriesC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}

    /// The number of "ENTRY" children.
    using metaObjKeyContainerTemplateC::count;
    /// A view of the index-th entry; an empty view when there is none.
    mIniEntryC getAt(int32_t index) const { return at(index); }
    /// The last entry whose "KEY" equals the key ignoring case; an empty view when none.
    mIniEntryC findEntry(const mzComStringC& key) const;
    /// The found entry's text with found set to 1, or "" with found set to 0.
    mzComStringC getText(const mzComStringC& key, int32_t& found) const;
    /// The found entry's text, or the default when no entry has the key (nothing is added).
    mzComStringC getText(const mzComStringC& key, const mzComStringC& defaultText) const;
};
