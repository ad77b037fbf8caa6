// The frame's native test objects, the object of another module and the views.

#include "frameTestObjects.h"

#include "runtime/com/mzComExceptionC.h"

#include <stdexcept>

namespace proxiesTest {

// Supplies the objects and helpers with which tests watch the scripting frame at work. The hooks
// of the model object note their names in m_calls before they answer, except the five-argument add
// hook, which does so only when m_recordFifth is set. The foreign object notes script calls in a
// list that belongs to the test. thrownByCall turns a caught error into one line of text, so a
// test can compare it with a plain string.
ProxyPtrT<cadScriptingRootC> frameObjectC::onGetScriptingRoot() {
    m_calls.push_back("onGetScriptingRoot");
    return {};
}

bool frameObjectC::onIsValid() {
    m_calls.push_back("onIsValid");
    // The call is noted before m_throw runs, so the log shows the hook even when it throws. An
    // empty function is skipped, and one that returns normally still leaves the object valid.
    if (m_throw) {
        m_throw();
    }
    return true;
}

mzComStringC frameObjectC::onGetName() {
    m_calls.push_back("onGetName");
    return mzComStringC(u"A");
}

mzComVariantArrayC frameObjectC::onGetAttributes() {
    m_calls.push_back("onGetAttributes");
    return m_attributes;
}

ProxyPtrT<cadAttributeC> frameObjectC::onAddAttribute(mzComStringC name, int32_t attributeClass,
                                                      int32_t attributeType, mzComVariantC value,
                                                      mzIDispatchC scriptObject) {
    if (!m_recordFifth) {
        // The qualified name runs the base hook; an unqualified call would come back to this
        // override.
        return cadObjectImplT::onAddAttribute(name, attributeClass, attributeType, value,
                                              scriptObject);
    }
    m_calls.push_back(scriptObject.isValid() ? "onAddAttribute5(object)"
                                             : "onAddAttribute5(empty)");
    return {};
}

namespace {

// An object of another module: the native pointer tear-off refuses this module's key.
class foreignObjectC final : public mzIDispatch, public mzIComNativePointer {
public:
    // The list is borrowed: it must outlive the object, which writes to it on each call by name.
    foreignObjectC(const char16_t* type, std::vector<std::string>* calls)
        : m_type(type), m_calls(calls) {}

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (iid == mzComIIDs::mzIUnknown || iid == mzComIIDs::mzIDispatch) {
            // The cast picks the base whose address fits the requested id. mzIUnknown gets the
            // mzIDispatch base too, so the object has one identity.
            mzComCellAssign(out, static_cast<mzIDispatch*>(this));
            return 0;
        }
        if (iid == mzComIIDs::mzIComNativePointer) {
            mzComCellAssign(out, static_cast<mzIComNativePointer*>(this));
            return 0;
        }
        return 1;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        // The count is copied first because the member is gone after delete.
        const uint32_t left = --m_count;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    uint32_t invokeByName(const mzComStringC& name, uint32_t, const mzComVariantArrayC&,
                          mzComVariantC& result, mzComCellS&) override {
        // Noted before the name is compared, so refused names appear in the list too.
        m_calls->push_back(name.toUtf8());
        if (name == mzComStringC(u"GetObjectType")) {
            result = mzComVariantC(m_type);
            return 0;
        }
        return 1;
    }
    uint32_t className(mzComStringC& out) override {
        out = mzComStringC(u"cadObjectC");
        return 0;
    }
    uint32_t nativePointer(const mzComStringC&, const void*, void**) override { return 1; }

private:
    mzComStringC m_type;
    std::vector<std::string>* m_calls;
    uint32_t m_count = 0;
};

} // namespace

mzIDispatchC newForeignObject(const char16_t* type, std::vector<std::string>* calls) {
    return mzIDispatchC(static_cast<mzIDispatch*>(new foreignObjectC(type, calls)));
}

std::string thrownByCall(const std::function<void()>& call) {
    // Exceptions of types not listed below pass on to the caller.
    try {
        call();
    } catch (const proxyExecuteExceptionC& error) {
        return utf8(error.source()) + "|" + utf8(error.description()) + "|" +
               std::to_string(error.code());
    } catch (const mzComPtrT<mzIException>& error) {
        return describe(error);
    } catch (const KivoCadProxies::cadExceptionC& error) {
        return "cadExceptionC|" + utf8(error.getDescription());
    } catch (const std::runtime_error& error) {
        return std::string("runtime_error|") + error.what();
    }
    return "nothing";
}

mzComVariantArrayC attributesOf(const std::vector<ProxyPtrT<cadAttributeC>>& attributes) {
    mzComVariantArrayC array;
    for (const ProxyPtrT<cadAttributeC>& attribute : attributes) {
        (void)array.append(KivoCadProxies::objectToVariant(attribute));
    }
    return array;
}

} // namespace proxiesTest
