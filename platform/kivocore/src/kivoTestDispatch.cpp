// The engine's class "KIVOTEST.Dispatch": a stand-in for a remote object of another process,
// for tests of calls by name. Members (names ignore case):
//   ""            default member: reads or calls give Value (the object itself while
//                 SelfDefault is true); writing stores Value
//   "Value"       property holding any value
//   "Width"       property holding any value, 0 at first
//   "SelfDefault" property: when true the default member answers the object itself
//   "FailWith"    property holding a text: while it is not empty every other call fails with
//                 code 1 and an error object (source "KIVOTEST.Dispatch", that description)
//   "Calls"       read-only property: how many calls the object has had
//   "Add"         method: the sum of its arguments (an integer when all are integers)
//   "Echo"        method: an array of its arguments, in order
// Any other name fails with code 4.

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace {

constexpr const char16_t* kTestDispatchSource = u"KIVOTEST.Dispatch";

class kivoTestDispatchC final : public kivoCallableT<mzIDispatch> {
public:
    kivoTestDispatchC() : kivoCallableT({"mzIDispatch"}) {}

    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        std::lock_guard guard(m_lock);
        ++m_calls;
        const std::u16string member = kivoCallName(name);
        std::vector<kivoValueC> values = kivoCallArguments(arguments);
        const bool isPut = (flags & kDispatchPropertyPut) != 0;
        const bool isMethod = (flags & kDispatchMethod) != 0;
        if (isPut && values.empty()) {
            return kivoCallFailed(error, kTestDispatchSource, u"no value to store", 1);
        }
        if (kivoIsMember(member, u"FailWith")) {
            return isPut ? storeFailure(values.front(), error) : answer(result, m_failWith);
        }
        if (!m_failWith.text().empty()) {
            return kivoCallFailed(error, kTestDispatchSource, m_failWith.text(), 1);
        }
        if (member.empty()) {
            return isPut ? store(m_value, std::move(values.front())) : answerDefault(result);
        }
        if (kivoIsMember(member, u"Value")) {
            return isPut ? store(m_value, std::move(values.front())) : answer(result, m_value);
        }
        if (kivoIsMember(member, u"Width")) {
            return isPut ? store(m_width, std::move(values.front())) : answer(result, m_width);
        }
        if (kivoIsMember(member, u"SelfDefault")) {
            return isPut ? store(m_selfDefault, std::move(values.front()))
                         : answer(result, m_selfDefault);
        }
        if (kivoIsMember(member, u"Calls") && !isPut) {
            return answer(result, kivoValueC::ofInt(m_calls));
        }
        if (kivoIsMember(member, u"Add") && isMethod) {
            return add(values, result, error);
        }
        if (kivoIsMember(member, u"Echo") && isMethod) {
            return answer(result, kivoValueC::ofArray(std::move(values)));
        }
        return kivoCallFailed(error, kTestDispatchSource, u"'" + member + u"' is not a member", 4);
    }

private:
    static uint32_t store(kivoValueC& field, kivoValueC value) {
        field = std::move(value);
        return 0;
    }
    static uint32_t answer(mzComVariantC& result, const kivoValueC& value) {
        return kivoSetCallResult(result, value) ? 0 : 1;
    }
    uint32_t answerDefault(mzComVariantC& result) {
        bool self = false;
        if (m_selfDefault.toBool(&self) && self) {
            return answer(result, kivoValueC::ofObject(this));
        }
        return answer(result, m_value);
    }
    uint32_t storeFailure(const kivoValueC& value, mzComCellS& error) {
        std::u16string text;
        if (value.kind() != mzVariantKindE::Empty && !value.toText(&text)) {
            return kivoCallFailed(error, kTestDispatchSource, u"FailWith takes a text", 1);
        }
        m_failWith = kivoValueC::ofText(std::move(text));
        return 0;
    }
    static uint32_t add(const std::vector<kivoValueC>& values, mzComVariantC& result,
                        mzComCellS& error) {
        bool allIntegers = true;
        int64_t integerSum = 0;
        double sum = 0;
        for (const kivoValueC& value : values) {
            double number = 0;
            if (!value.isNumeric() || !value.toDouble(&number)) {
                return kivoCallFailed(error, kTestDispatchSource, u"Add takes numbers", 1);
            }
            int64_t integer = 0;
            allIntegers =
                allIntegers && value.kind() == mzVariantKindE::Int && value.toInt64(&integer);
            integerSum += integer;
            sum += number;
        }
        const bool fits = integerSum >= INT32_MIN && integerSum <= INT32_MAX;
        return answer(result, allIntegers && fits ? kivoValueC::ofInt(int32_t(integerSum))
                                                  : kivoValueC::ofDouble(sum));
    }

    std::mutex m_lock; // guards every member below: any thread may call
    kivoValueC m_value;
    kivoValueC m_width = kivoValueC::ofInt(0);
    kivoValueC m_selfDefault = kivoValueC::ofBool(false);
    kivoValueC m_failWith = kivoValueC::ofText(u"");
    int32_t m_calls = 0;
};

} // namespace

mzIUnknown* kivoNewTestDispatch() {
    return new kivoTestDispatchC;
}
