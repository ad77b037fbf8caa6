// The views of an INI document held as a meta tree: named sections ("SECTION" with "NAME"), each
// holding keyed entries ("ENTRY" with "KEY" and "TEXT"). Names and keys may repeat; the lookups
// search from the last child, so the last definition counts.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The base of the INI views. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node.
class mIniBaseC : public metaObjectC {
public:
    mIniBaseC() = default;
    /// Views (owns 0) or owns the node.
    mIniBaseC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    mIniBaseC(const mIniBaseC& source) = default;
    mIniBaseC& operator=(const mIniBaseC& source) = default;
    ~mIniBaseC() override = default;
};

/// One entry. Reading "TEXT" appends it empty when missing.
class mIniEntryC : public mIniBaseC {
public:
    mIniEntryC() = default;
    mIniEntryC(metaTreePtrT node, int32_t owns) : mIniBaseC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("ENTRY"); }
    static mzComStringC getClassName() { return keyword(); }

    /// The "TEXT" text; "" when it holds none.
    mzComStringC getText();
    /// True when the view's node is a name node tagged "ENTRY"; false for an empty view.
    bool isEntry() const;
};

/// One section. Reading "NAME" appends it empty when missing.
class mIniSectionC : public mIniBaseC {
public:
    mIniSectionC() = default;
    mIniSectionC(metaTreePtrT node, int32_t owns) : mIniBaseC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("SECTION"); }
    static mzComStringC getClassName() { return keyword(); }

    /// The "NAME" text.
    mzComStringC getName();
};
