// The catalogue's path tool and geometry-format manager reached by name (see
// catalogueFileTools.h).

#include "model/doc/catalogueFileTools.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"

namespace {

// Drives two automation objects by name and turns every outcome into a plain value. A path object
// keeps its path between calls, so callers append the folder first and then the file name, and
// read or unlink through that same object. Status 0 means success; failures come back as an empty
// text or 0, or pass silently.
constexpr const char kPathNameClass[] = "qtrtools.pathname";
constexpr const char kGeoFormatManagerClass[] = "qtrtools.geoformatmgr";

// The text a call answers; empty for a failed call or an answer that is no text.
mzComStringC textOf(int32_t status, const mzComVariantC& answer) {
    mzComStringC text;
    // The status is tested first, so the answer of a failed call is never read as text.
    if (status != 0 || answer.toString(&text) != 0) {
        return mzComStringC();
    }
    return text;
}

} // namespace

mzIDispatchC createPathName() {
    return mzIDispatchC::createObject(kPathNameClass);
}

mzIDispatchC createGeoFormatManager() {
    return mzIDispatchC::createObject(kGeoFormatManagerClass);
}

int32_t convertFile(const mzIDispatchC& manager, const mzComStringC& source,
                    const mzComStringC& target, const mzComStringC& format,
                    const mzComStringC& options) {
    if (!manager.isValid()) {
        return 0;
    }
    mzComVariantArrayC arguments;
    // The arguments go by position: source, target, format, options. Swapping two of them would
    // still compile, since all four are texts.
    appendArgument(arguments, mzComVariantC(source));
    appendArgument(arguments, mzComVariantC(target));
    appendArgument(arguments, mzComVariantC(format));
    appendArgument(arguments, mzComVariantC(options));
    mzComVariantC answer;
    int32_t written = 0;
    // The integer is read only after the call succeeded. A failed call and an answer of 0 look the
    // same to the caller, which lets mAttachmentC::saveAs simply move on to its next format.
    if (manager.invokeMethod(mzComStringC("convertFile"), arguments, &answer) != 0 ||
        answer.getInt(&written) != 0) {
        return 0;
    }
    return written;
}

void pathNameAppend(const mzIDispatchC& pathName, const mzComStringC& part) {
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(part));
    mzComVariantC ignored;
    (void)pathName.invokeMethod(mzComStringC("append"), arguments, &ignored);
}

mzComStringC pathNamePart(const mzIDispatchC& pathName, const mzComStringC& property) {
    // The property gives an object, not a text; the text is that object's default value, hence the
    // second call below.
    const mzIDispatchC part = pathName.getPropertyDispatch(property);
    if (!part.isValid()) {
        return mzComStringC();
    }
    mzComVariantC value;
    return textOf(part.callDefaultInto(&value), value);
}

mzComStringC pathNameNative(const mzIDispatchC& pathName) {
    mzComVariantC answer;
    const int32_t status =
        pathName.invokeMethod(mzComStringC("native"), mzComVariantArrayC(), &answer);
    return textOf(status, answer);
}

void pathNameUnlink(const mzIDispatchC& pathName) {
    // The outcome is dropped, so a file that could not be removed goes unreported.
    mzComVariantC ignored;
    (void)pathName.invokeMethod(mzComStringC("unlink"), mzComVariantArrayC(), &ignored);
}
