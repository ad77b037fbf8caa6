// The catalogue's menu definition as the plug-in reads it: the menu service, the menu object
// (opened once per run of the component server and cached), its entry lists per environment and
// the properties of single entries. Nothing is copied: every value is asked when it is needed.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadComm {

/// The entries of one environment (the catalogue's list object); empty when none was given.
class cadIfaceUIEntriesC : public mzComApiPtrT<mzIDispatchC> {
public:
    cadIfaceUIEntriesC() = default;
    explicit cadIfaceUIEntriesC(const mzIDispatchC& list) : mzComApiPtrT<mzIDispatchC>(list) {}
};

/// One entry (the catalogue's entry object).
class cadIfaceUIEntryC : public mzComApiPtrT<mzIDispatchC> {
public:
    cadIfaceUIEntryC() = default;
    explicit cadIfaceUIEntryC(const mzIDispatchC& entry) : mzComApiPtrT<mzIDispatchC>(entry) {}
};

/// The menu interface: the cached menu object. Calls on an empty interface fail (execute, test
/// and lists show the null-object error) or give empty texts.
class cadIfaceUIC : public mzComApiPtrT<mzIDispatchC> {
public:
    cadIfaceUIC() = default;
    explicit cadIfaceUIC(const mzIDispatchC& menu) : mzComApiPtrT<mzIDispatchC>(menu) {}

    /// "ExecuteMenu"(key) in a context scope: true when the call succeeded (failure shown).
    bool executeMenuItem(int32_t key) const;
    /// "TestMenu"(key, environment) in a context scope: its strict boolean; false when the call
    /// failed (shown) or the answer is no boolean (not shown).
    bool testMenuItem(int32_t key, const mzComStringC& environment) const;
    /// "GetMenuListForEnvironment"(environment): the list; empty (error shown) on failure.
    cadIfaceUIEntriesC getMenuListForEnvironment(const mzComStringC& environment) const;

    // The names and icons, each its method's answer converted to text (empty on failure).
    mzComStringC getMenuName() const;
    mzComStringC getToolbarName() const;
    mzComStringC getMenuExtraLargeIcon() const;
    mzComStringC getMenuLargeIcon() const;
    mzComStringC getMenuSmallIcon() const;
    mzComStringC getToolbarExtraLargeIcon() const;
    mzComStringC getToolbarLargeIcon() const;
    mzComStringC getToolbarSmallIcon() const;
};

/// The running object "iface.menuservice", looked up anew; empty (logged at 40000) when absent.
mzIDispatchC getMenuService();
/// The menu interface: the cached menu object, or "GetMenu" on the menu service and "Open" on
/// its answer (which must be an integer) filling the cache. Empty (error shown) on failure, and
/// then nothing is cached.
cadIfaceUIC getCadIfaceUI();

/// "Count"() converted to an integer; 0 on failure.
int32_t getMenuListCount(const cadIfaceUIEntriesC& list);
/// "Item"(position); an empty entry when the answer is no object.
cadIfaceUIEntryC getMenuListItem(const cadIfaceUIEntriesC& list, int32_t position);

// Entry properties, read strictly: an empty text, 0 or false when missing or of another kind.
int32_t getMenuItemKey(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemDisplayText(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemHelpText(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemExtraLargeIcon(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemParent(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemDisplayShortText(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemCallback(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemLargeIcon(const cadIfaceUIEntryC& entry);
mzComStringC getMenuItemSmallIcon(const cadIfaceUIEntryC& entry);
bool isMenuItemSeparator(const cadIfaceUIEntryC& entry);

/// The variant's text by the converting getter; empty when it is empty or does not convert.
mzComStringC variantToString(const mzComVariantC& value);

} // namespace KivoCadComm
