// The driver: the catalogue's calls into the plug-in through the engine's framework (signals,
// the held application object), each journaled under "driver".

#include "kivocat/Driver.h"

#include "driverJournal.h"
#include "internal/coreBridge.h"
#include "internal/tools.h"
#include "kivocat/Journal.h"
#include "kivocore/kivoTestControls.h"

namespace kivocat::driver {

// Calls the held application object and the framework's test functions, and writes the outcomes to
// the journal. appCall and appGet go through onApplication, which looks the application up anew
// each time and answers a failed result when there is none, while call takes the object from its
// caller. These three and fireSignal end in journalCall, which renders arguments and outcome as
// text. The entry is added after the call returns, so entries added during the call stand before
// it.
testctl::callResultS failed(std::u16string description) {
    testctl::callResultS none;
    none.error = errorS{1, u"driver", std::move(description)};
    return none;
}

void journalCall(std::u16string member, const std::vector<variantC>& args,
                 const testctl::callResultS& result) {
    journalEntryS entry{0, u"driver", std::move(member), kDispatchMethod, {}, false, false, {}};
    for (const variantC& arg : args) {
        entry.args.push_back(arg.render());
    }
    entry.failed = result.status != 0;
    // A failure with an error gives code, source and description, such as "1 driver: no
    // application object is held". A failure without one gives only its status, such as "status
    // 5", and a success gives the rendered result.
    if (entry.failed && result.error) {
        entry.outcome = fromUtf8(std::to_string(result.error->code)) + u" " + result.error->source +
                        u": " + result.error->description;
    } else if (entry.failed) {
        entry.outcome = u"status " + fromUtf8(std::to_string(result.status));
    } else {
        entry.outcome = result.result.render();
    }
    journal().add(std::move(entry));
}

namespace {

testctl::callResultS onApplication(std::u16string_view name, uint32_t flags,
                                   const std::vector<variantC>& args) {
    const variantC app = application();
    // A missing application becomes a failed result, so appCall and appGet journal it like any
    // other failure.
    if (app.object() == nullptr) {
        testctl::callResultS none;
        none.error = errorS{1, u"driver", u"no application object is held"};
        return none;
    }
    return testctl::invoke(app, name, flags, args);
}

} // namespace

// Answers the framework's code, or 1 with a count of 0 when the symbol is not found. called may be
// null.
uint32_t fireSignal(std::u16string_view signal, uint32_t* called) {
    auto fire = reinterpret_cast<kivoTestFrameworkFireSignalFn>(
        internal::coreSymbol("kivoTestFrameworkFireSignal"));
    // A string view need not end in a zero unit, and fire takes a plain pointer, so the text is
    // copied first.
    const std::u16string text(signal);
    uint32_t calls = 0;
    const uint32_t code = fire != nullptr ? fire(text.c_str(), &calls) : 1;
    if (called != nullptr) {
        *called = calls;
    }
    testctl::callResultS outcome;
    // The status is 0 even when code is not, so the journal shows the code as a result and not as
    // a failed call.
    outcome.status = 0;
    outcome.result = variantC(int32_t(code));
    journalCall(u"fireSignal", {variantC(text)}, outcome);
    return code;
}

variantC application() {
    auto info =
        reinterpret_cast<kivoTestFrameworkInfoFn>(internal::coreSymbol("kivoTestFrameworkInfo"));
    if (info == nullptr) {
        return {};
    }
    // The structure starts zeroed, so an application that info does not fill in reads as null and
    // gives an empty variant.
    kivoFrameworkInfoS held{};
    info(&held);
    return held.application != nullptr ? variantC(held.application) : variantC();
}

testctl::callResultS appCall(std::u16string_view name, const std::vector<variantC>& args) {
    testctl::callResultS result = onApplication(name, kDispatchMethod, args);
    // The entry's member is "appCall", so the name of the called member goes in as the first
    // argument, before the call's own.
    std::vector<variantC> logged{variantC(std::u16string(name))};
    logged.insert(logged.end(), args.begin(), args.end());
    journalCall(u"appCall", logged, result);
    return result;
}

testctl::callResultS call(const variantC& object, std::u16string_view member,
                          const std::vector<variantC>& args) {
    testctl::callResultS result = testctl::call(object, member, args);
    journalCall(std::u16string(member), args, result);
    return result;
}

testctl::callResultS appGet(std::u16string_view name) {
    testctl::callResultS result = onApplication(name, kDispatchPropertyGet, {});
    journalCall(u"appGet", {variantC(std::u16string(name))}, result);
    return result;
}

objectRefC convertRequest(std::u16string command, std::u16string source, std::u16string target,
                          bool batched) {
    objectRefC request = internal::makeDictionary();
    const std::pair<const char16_t*, variantC> items[] = {
        {u"command", variantC(std::move(command))},
        {u"source", variantC(std::move(source))},
        {u"target", variantC(std::move(target))},
        {u"batched", variantC::ofBool(batched)},
    };
    // The entries are added through the dictionary's own Add, in the order of the array. The
    // outcome of each Add is dropped, so the caller gets the request in any case.
    for (const auto& [key, value] : items) {
        variantC ignored;
        errorS error;
        (void)request->call(u"Add", kDispatchMethod, {variantC(key), value}, &ignored, &error);
    }
    return request;
}

} // namespace kivocat::driver
