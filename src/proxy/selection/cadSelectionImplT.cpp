// The text of a selection (see cadSelectionImplT.h).

#include "proxy/selection/cadSelectionImplT.h"

namespace KivoCadProxies {

namespace {

constexpr const char16_t* kVoidText = u"(void)";

// The object's own text, "(void)" for none; the error of an object that cannot give its text
// counts as none, since the selection's text must never fail.
template <class Read> mzComStringC textOfOrVoid(Read&& read) {
    try {
        const auto object = read();
        return object ? object->ToString() : mzComStringC(kVoidText);
    } catch (...) {
        return mzComStringC(kVoidText);
    }
}

} // namespace

mzComStringC selectionText(cadSelectionC& selection) {
    const mzComStringC context = textOfOrVoid([&] { return selection.GetContext(); });
    const mzComStringC object = textOfOrVoid([&] { return selection.GetObject(); });
    mzComStringC path;
    try {
        path = selection.GetComponentPath();
    } catch (...) {
        // An unreadable path is shown empty; the rest of the text still says what is known.
    }
    return selection.GetObjectType() + "{ Context: " + context + ", Component Path: " + path +
           ", Object: " + object + " }";
}

} // namespace KivoCadProxies
