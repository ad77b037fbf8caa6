// The building block of the catalogue: an object called by name through the remoting engine
// (mzIDispatch), whose members are filled into a table of small handlers, with its journal
// entry per call and the scripting controls tests use to change its answers.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kivocat/Variant.h"
#include "kivocore/mzIDispatch.h"

namespace kivocat {

class scriptObjectC;

/// What a failing handler throws (callS::fail); the call answers its error.
struct callFailureS {
    errorS m_error;
};

/// One incoming call, as a handler sees it.
struct callS {
    scriptObjectC& self;
    std::u16string_view member; // as the caller spelled it
    uint32_t flags;             // 1 method, 2 get, 4 put (513 = async method)
    const std::vector<variantC>& args;
    /// Ends the call with this error (throws callFailureS).
    [[noreturn]] void fail(int32_t code, std::u16string source, std::u16string description) const;
    /// Ends the call with code 1, source "catalogue" and the description.
    [[noreturn]] void fail(std::u16string description) const;
    /// The argument at index as text (converting); fails the call when it is missing or none.
    std::u16string textArg(size_t index) const;
    /// The argument at index as a strict or converting integer; fails the call otherwise.
    int32_t intArg(size_t index) const;
};

using handlerT = std::function<variantC(callS&)>;
using putterT = std::function<void(callS&, const variantC&)>;

inline constexpr int kAnyCount = -1;

/// The answer of a member that only reports success: the integer 1.
inline variantC answeredOne() {
    return variantC(int32_t(1));
}
/// A handler answering 1 to any call.
inline variantC answerOne(callS&) {
    return answeredOne();
}

/// A dynamic object called by name. Member names compare without ASCII case; a member may have
/// several entries of different argument counts. Reference counted; created with one reference
/// for its creator (makeObject gives it to a counted holder). Every call and every test control
/// takes the catalogue's one recursive lock, so any thread may call.
class scriptObjectC : public mzIDispatch {
public:
    explicit scriptObjectC(std::u16string label);
    scriptObjectC(const scriptObjectC&) = delete;
    scriptObjectC& operator=(const scriptObjectC&) = delete;

    // Filling the member table (before the object is handed out).
    scriptObjectC& method(std::u16string name, handlerT handler, int argc = kAnyCount);
    scriptObjectC& getter(std::u16string name, handlerT handler, int argc = kAnyCount);
    scriptObjectC& putter(std::u16string name, putterT handler);
    /// A stored property, read by get (and argument-less method calls) and written by put.
    scriptObjectC& value(std::u16string name, variantC initial);
    /// How the journal writes the arguments of member (instead of their tokens), for arguments
    /// that are content rather than log text.
    scriptObjectC&
    journalArgs(std::u16string name,
                std::function<std::vector<std::u16string>(const std::vector<variantC>&)> render);
    /// The stored property name (made empty when new); for handlers and test controls.
    variantC& stored(std::u16string_view name);
    /// State a handler keeps beside the table (lives as long as the object).
    template <class T> T& state() {
        if (!m_state) {
            m_state = std::make_shared<T>();
        }
        return *std::static_pointer_cast<T>(m_state);
    }

    // Test controls of this object (by its label; see TestControl.h for the free forms).
    void answer(std::u16string_view member, variantC v);
    void answerSequence(std::u16string_view member, std::vector<variantC> vs);
    void answerWith(std::u16string_view member, handlerT h);
    void failNext(std::u16string_view member, errorS e, int times = 1);
    void setPendingError(errorS e);

    const std::u16string& label() const { return m_label; }
    /// The class part of the label ("scripting.dictionary" of "scripting.dictionary#3").
    std::u16string className() const;
    /// How many catalogue objects are alive.
    static int liveCount();
    /// The label of a live catalogue object, nothing for any other object.
    static std::optional<std::u16string> labelOf(const mzIUnknown* object);

    // mzIUnknown and mzIDispatch.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override;

    /// One call as invokeByName makes it, on values: the journal gets its line; true with the
    /// answer in *result, or false with the error in *error.
    bool call(std::u16string_view member, uint32_t flags, const std::vector<variantC>& args,
              variantC* result, errorS* error);
    /// True when the object has a member of that name (ASCII case ignored).
    bool hasMember(std::u16string_view name) const;

protected:
    virtual ~scriptObjectC();
    /// QueryInterface of an object that offers one more interface, asked by its name: a counted
    /// reference to that interface for the name, else what every catalogue object answers.
    uint32_t queryWithExtra(const mzIIDS& iid, mzComCellS& out, std::string_view extraName,
                            mzIUnknown* extra);

private:
    struct entryS {
        enum class formE { Method, Getter, Putter, Value } form;
        int argc;
        handlerT handler;
        putterT putter;
    };
    struct memberS {
        std::u16string name;
        std::vector<entryS> entries;
        std::function<std::vector<std::u16string>(const std::vector<variantC>&)> render;
    };

    memberS& memberFor(std::u16string name);
    const memberS* findMember(std::u16string_view name) const;
    variantC dispatch(callS& call);

    std::u16string m_label;
    std::vector<memberS> m_members;
    std::map<std::u16string, variantC> m_stored; // by folded name
    std::optional<errorS> m_pendingError;
    std::shared_ptr<void> m_state;
    std::atomic<uint32_t> m_count{1};
};

/// Puts the pointer into the cell and releases what the cell held before.
void replaceInCell(mzComCellS& out, mzIUnknown* pointer);

/// A counted holder of a catalogue object (adds and drops references).
class objectRefC {
public:
    objectRefC() = default;
    /// Takes over the creator's reference of a new object.
    static objectRefC adopt(scriptObjectC* object);
    objectRefC(const objectRefC& other);
    objectRefC& operator=(objectRefC other);
    ~objectRefC();
    scriptObjectC* operator->() const { return m_object; }
    scriptObjectC* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    /// An object value holding its own reference to the object.
    operator variantC() const;

private:
    scriptObjectC* m_object = nullptr;
};

/// A new catalogue object with that label.
objectRefC makeObject(std::u16string label);
/// The next label of a kind: "<base>#<n>", n counting from 1 per base (reset by testctl::reset).
std::u16string nextLabel(std::u16string_view base);

} // namespace kivocat
