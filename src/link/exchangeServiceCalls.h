// The exchange service's dialogs and check-in steps ("iface.xchgservice": the seamless dialog,
// the native check-in of a CAD file and its post-processing, the start of the geometric search
// on a file) and the geometry format conversion of the catalogue's tool "qtrtools.geoformatmgr".
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

namespace KivoCadXchg {

/// "StartSeamlessDialog" / "CloseSeamlessDialog": true when the answer is the integer 1. A
/// missing service is logged at 40000 ("failed to retrieve iface.xchgservive") and gives false;
/// a failed call or an answer that is no integer shows the call error and gives false.
bool startSeamlessDialog();
bool closeSeamlessDialog();
/// "NativeCheckin"(fileName) in an active local context: the answer read strictly as a boolean
/// (false for another kind, without an error shown). A missing service is logged as above; a
/// failed call shows its error; both give false.
bool nativeCheckin(const mzComStringC& fileName);
/// "postProcessNativeCheckin"(the node's meta object, fileName) in an active local context:
/// the answer read strictly as a boolean. A missing service shows as a failed call (its error
/// shown, false); an answer of another kind gives false.
bool postProcessNativeCheckin(metaTreePtrT& node, const mzComStringC& fileName);
/// "startFormSeek"(fileName, startupFolder), as postProcessNativeCheckin. Traced as
/// "startFormSeek(fileName,startupFolder)".
bool startFormSeek(const mzComStringC& fileName, const mzComStringC& startupFolder);

/// "convertFile"(the four texts in order) of a new "qtrtools.geoformatmgr": true when it
/// answers an integer other than 0 (a missing tool, a failed call or another kind: false).
bool convertGeoFormat(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c,
                      const mzComStringC& d);
/// The same with the tool made by a new "dllhost64.application" ("CreateObject" of the tool's
/// class name); false when that gives no object.
bool convertGeoFormatHosted(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c,
                            const mzComStringC& d);

} // namespace KivoCadXchg
