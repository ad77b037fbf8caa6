// The menu service, the cached menu object and the menu calls.

#include "link/cadIfaceUIC.h"

#include "link/contextC.h"
#include "link/menuObjectCache.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

mzIDispatchC getMenuService() {
    mzIDispatchC service = mzIDispatchC::getObject("iface.menuservice", 0);
    // A missing service is only logged here. The empty object goes back to the caller, whose next
    // call on it fails and reports the error in the usual way.
    if (!service.isValid()) {
        MZ_LOG_ERROR("failed to retrieve iface.menuservice");
    }
    return service;
}

cadIfaceUIC getCadIfaceUI() {
    MZ_LOG_APICTXENTRY();
    // The scope object lives until the function returns, so both GetMenu and Open run inside it.
    const contextC scope;
    if (!menuObjectCache().isValid()) {
        MZ_LOG_TRACE("init menu start");
        mzIDispatchC menu;
        if (invoke(getMenuService(), mzComStringC(u"GetMenu"), kDispatchMethod, &menu) != 0) {
            (void)displayLastInvokeException();
            return cadIfaceUIC();
        }
        // The integer type is a check in itself: an answer of another kind makes the call fail.
        // The number is not looked at, so an answer of 0 also counts as opened.
        int32_t opened = 0;
        if (invoke(menu, mzComStringC(u"Open"), kDispatchMethod, &opened) != 0) {
            (void)displayLastInvokeException();
            return cadIfaceUIC();
        }
        MZ_LOG_TRACE("init menu done");
        // The cache is filled only after Open has succeeded. A failure in either step leaves it
        // empty, so the next call starts again at GetMenu, and no caller gets a menu that was not
        // opened.
        menuObjectCache() = menu;
    }
    return cadIfaceUIC(menuObjectCache());
}

bool cadIfaceUIC::executeMenuItem(int32_t key) const {
    MZ_TRACE_FRAME("executeMenuItem");
    MZ_LOG_APICTXENTRY();
    const contextC scope;
    mzComVariantC ignored;
    // Inside a member function the class and its bases are searched first for a plain name; the
    // qualified name makes sure that the namespace's typed call is used.
    if (KivoCadComm::invoke(*this, mzComStringC(u"ExecuteMenu"), kDispatchMethod, &ignored, key) !=
        0) {
        (void)displayLastInvokeException();
        return false;
    }
    return true;
}

bool cadIfaceUIC::testMenuItem(int32_t key, const mzComStringC& environment) const {
    MZ_TRACE_FRAME("testMenuItem");
    MZ_LOG_APICTXENTRY();
    const contextC scope;
    // A variant accepts an answer of any kind, so only a failed call shows an error. Whether the
    // answer is a boolean is decided separately below.
    mzComVariantC answer;
    if (KivoCadComm::invoke(*this, mzComStringC(u"TestMenu"), kDispatchMethod, &answer, key,
                            environment) != 0) {
        (void)displayLastInvokeException();
        return false;
    }
    bool allowed = false;
    // allowed counts only when the strict read succeeded; an integer 1, for example, is no boolean
    // and gives false.
    return answer.getBool(&allowed) == 0 && allowed;
}

cadIfaceUIEntriesC cadIfaceUIC::getMenuListForEnvironment(const mzComStringC& environment) const {
    mzIDispatchC list;
    if (KivoCadComm::invoke(*this, mzComStringC(u"GetMenuListForEnvironment"), kDispatchMethod,
                            &list, environment) != 0) {
        (void)displayLastInvokeException();
        return cadIfaceUIEntriesC();
    }
    return cadIfaceUIEntriesC(list);
}

namespace {

// No status is checked and no error is shown: a failed call ends as an empty text through
// variantToString. The answer is converted, unlike the entry properties, which are read strictly.
mzComStringC methodText(const mzIDispatchC& menu, const char16_t* method) {
    mzComVariantC result;
    return variantToString(invokeNoArgs(menu, result, mzComStringC(method)));
}

mzComVariantC property(const mzIDispatchC& entry, const char16_t* name) {
    mzComVariantC value;
    if (mzIDispatchC::invokeByName(entry, mzComStringC(name), kDispatchPropertyGet,
                                   mzComVariantArrayC(), value) != 0) {
        // Clearing drops anything a failed call may have left, so the strict getters of the
        // callers fail and they fall back to an empty text, 0 or false.
        value.clear();
    }
    return value;
}

mzComStringC propertyText(const mzIDispatchC& entry, const char16_t* name) {
    mzComStringC text;
    // getString does not convert, so a property holding a number gives an empty text and not its
    // digits.
    if (property(entry, name).getString(&text) != 0) {
        return mzComStringC();
    }
    return text;
}

} // namespace

mzComStringC cadIfaceUIC::getMenuName() const {
    return methodText(*this, u"GetMenuName");
}
mzComStringC cadIfaceUIC::getToolbarName() const {
    return methodText(*this, u"GetToolbarName");
}
mzComStringC cadIfaceUIC::getMenuExtraLargeIcon() const {
    return methodText(*this, u"GetMenuExtraLargeIcon");
}
mzComStringC cadIfaceUIC::getMenuLargeIcon() const {
    return methodText(*this, u"GetMenuLargeIcon");
}
mzComStringC cadIfaceUIC::getMenuSmallIcon() const {
    return methodText(*this, u"GetMenuSmallIcon");
}
mzComStringC cadIfaceUIC::getToolbarExtraLargeIcon() const {
    return methodText(*this, u"GetToolbarExtraLargeIcon");
}
mzComStringC cadIfaceUIC::getToolbarLargeIcon() const {
    return methodText(*this, u"GetToolbarLargeIcon");
}
mzComStringC cadIfaceUIC::getToolbarSmallIcon() const {
    return methodText(*this, u"GetToolbarSmallIcon");
}

int32_t getMenuListCount(const cadIfaceUIEntriesC& list) {
    mzComVariantC result;
    int32_t count = 0;
    if (invokeNoArgs(list, result, mzComStringC(u"Count")).toInt(&count) != 0) {
        // With 0 as the failure value, a loop over the positions of an unreadable list simply does
        // not run.
        return 0;
    }
    return count;
}

// The position is handed to Item unchanged, without a range check, so the catalogue's own
// numbering applies. An answer that is no object becomes an empty entry, whose properties then
// read as empty, 0 or false.
cadIfaceUIEntryC getMenuListItem(const cadIfaceUIEntriesC& list, int32_t position) {
    mzComVariantC result;
    return cadIfaceUIEntryC(variantToDispatchC(invokeItem(list, result, position)));
}

int32_t getMenuItemKey(const cadIfaceUIEntryC& entry) {
    int32_t key = 0;
    // A missing key and a stored key of 0 look the same to the caller.
    return property(entry, u"Key").getInt(&key) == 0 ? key : 0;
}
mzComStringC getMenuItemDisplayText(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"DisplayText");
}
mzComStringC getMenuItemHelpText(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"HelpText");
}
mzComStringC getMenuItemExtraLargeIcon(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"ExtraLargeIcon");
}
mzComStringC getMenuItemParent(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"Parent");
}
mzComStringC getMenuItemDisplayShortText(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"DisplayShortText");
}
mzComStringC getMenuItemCallback(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"Callback");
}
mzComStringC getMenuItemLargeIcon(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"LargeIcon");
}
mzComStringC getMenuItemSmallIcon(const cadIfaceUIEntryC& entry) {
    return propertyText(entry, u"SmallIcon");
}
bool isMenuItemSeparator(const cadIfaceUIEntryC& entry) {
    bool separator = false;
    return property(entry, u"Separator").getBool(&separator) == 0 && separator;
}

mzComStringC variantToString(const mzComVariantC& value) {
    mzComStringC text;
    // The empty test comes first, so an empty variant never reaches the conversion. On failure a
    // new empty string is returned, not text, which the failed conversion might have touched.
    if (value.isEmpty() || value.toString(&text) != 0) {
        return mzComStringC();
    }
    return text;
}

} // namespace KivoCadComm
