// The parts of the model-object interfaces' rows that are not templates: the check of objects
// against their declared interface, the object values the wrappers send, the conversion error
// of an answer and the type questions of the typed wraps.

#include "proxies/modelInterfaceT.h"

namespace KivoCadProxies {

void throwWrongObject(const char* method, int32_t index) {
    mzComStringC description = mzComStringC(u"Unknown Dispatch Type in '") + method + "'";
    if (index >= 0) {
        description = description + ", element " + mzComStringC::number(index);
    }
    throw cadExceptionC(description);
}

mzComVariantC scriptArgument(const mzIDispatchC& value) {
    return mzComVariantC(static_cast<const mzComPtrT<mzIDispatch>&>(value));
}

mzComVariantC scriptArgument(const KivoComApi::DictionaryObj& value) {
    return scriptArgument(value.dispatch());
}

void scriptReplyS::throwConversionError() const {
    (void)mzIDispatchC::setConversionError(m_script, mzComStringC(m_name), kDispatchMethod,
                                           m_arguments);
    throwScriptCallFailure();
}

namespace {

// The answer of name with no argument; false when the call fails.
bool askScript(const mzIDispatchC& script, const char* name, mzComVariantC* answer) {
    return mzIDispatchC::invokeByName(script, mzComStringC(name), kDispatchMethod,
                                      mzComVariantArrayC(), *answer) == 0;
}

void noteConversionError(const mzIDispatchC& script, const char* name) {
    (void)mzIDispatchC::setConversionError(script, mzComStringC(name), kDispatchMethod,
                                           mzComVariantArrayC());
}

} // namespace

mzComStringC askScriptText(const mzIDispatchC& script, const char* name) {
    mzComVariantC answer;
    mzComStringC text;
    if (askScript(script, name, &answer) && answer.toString(&text) != 0) {
        noteConversionError(script, name);
        return mzComStringC();
    }
    return text;
}

int32_t askScriptInt(const mzIDispatchC& script, const char* name) {
    mzComVariantC answer;
    int32_t number = 0;
    if (askScript(script, name, &answer) && answer.toInt(&number) != 0) {
        noteConversionError(script, name);
        return 0;
    }
    return number;
}

} // namespace KivoCadProxies
