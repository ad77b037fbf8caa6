// The option tree of a module descriptor ("OPTIONS") and its list of transfer pages
// ("TRANSFEROPTPAGES"), in which every child counts as a page whatever its tag. Page IDs
// compare ignoring case; the first match wins.
#pragma once

#include "model/iface/mBaseDllC.h"
#include "model/iface/mDllIfaceOptionPageC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The operations of a list of pages. Owns bit and copy rule as metaObjectC. Pages handed in
/// are read only where stated; those without node or without "ID" are left unchanged.
class mDllIfaceOptionPageListBaseC
    : public metaObjListObjectCommonBaseTemplateC<mDllIfaceOptionPageC> {
public:
    mDllIfaceOptionPageListBaseC() = default;
    mDllIfaceOptionPageListBaseC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns) {}

    /// A view of the index-th child; an empty page when there is none.
    mDllIfaceOptionPageC getAt(int32_t index) const { return at(index); }
    /// The first child whose ID equals the text; an empty page when none. Every child passed
    /// gains an "ID" when it lacks one.
    mDllIfaceOptionPageC findPage(const mzComStringC& id) const;
    bool hasPage(const mzComStringC& id) const { return findPage(id).hasNode() != 0; }
    /// Detaches and releases the found page; true when there was one.
    bool deletePage(const mzComStringC& id);
    /// A view of a new empty child with the tag appended as the last child.
    mDllIfaceOptionPageC appendPage(const mzComStringC& tag) { return appendNew(tag); }
    /// The page of the ID; when none, a new "OPTPAGE" with the ID and description (an
    /// existing page keeps its description).
    mDllIfaceOptionPageC addPage(const mzComStringC& id, const mzComStringC& description);
    /// Appends an independent copy of the page (its own tag and content) when the list has no
    /// page of its ID; false when the page has no node, no "ID", or its ID is present.
    bool addPage(const mDllIfaceOptionPageC& page);
    /// addPage of every child of the other list, in order; false only when it has no node.
    bool addPages(const mDllIfaceOptionPageListBaseC& pages);
    /// Copies the page in when its ID is new, else merges it into the list's page of that ID;
    /// false when the page has no node or no "ID".
    bool mergePage(mDllIfaceOptionPageC& page);
    /// mergePage of every child of the other list; true.
    bool mergePages(const mDllIfaceOptionPageListBaseC& pages);
    /// The list's page of the page's ID takes the page's values (takeValues); false when the
    /// page has no node or "ID" or no list page matches.
    bool storeValues(mDllIfaceOptionPageC& page);
    /// The page takes the values of the list's page of its ID; the same false cases.
    bool loadValues(mDllIfaceOptionPageC& page);
    /// Every page of the other list with a node and an "ID" that this list has takes the
    /// values of this list's page; false only when the other list has no node.
    bool loadValues(mDllIfaceOptionPageListBaseC& pages);
};

/// The module's own option pages, "TRANSFEROPTPAGES".
class mDllIfaceLocalOptionPagesC : public mDllIfaceOptionPageListBaseC {
public:
    using mDllIfaceOptionPageListBaseC::mDllIfaceOptionPageListBaseC;
    static mzComStringC keyword() { return mzComStringC("TRANSFEROPTPAGES"); }
    static mzComStringC getClassName() { return keyword(); }
};

/// The option tree. Owns bit and copy rule as metaObjectC.
class mDllIfaceOptionsC : public mBaseDllC {
public:
    mDllIfaceOptionsC() = default;
    mDllIfaceOptionsC(metaTreePtrT node, int32_t owns) : mBaseDllC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("OPTIONS"); }
    static mzComStringC getClassName() { return keyword(); }

    /// A view of "TRANSFEROPTPAGES", appended empty when missing.
    mDllIfaceLocalOptionPagesC getTransferPages() {
        return mDllIfaceLocalOptionPagesC(childByKey(mDllIfaceLocalOptionPagesC::keyword()), 0);
    }
};
