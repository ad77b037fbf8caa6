// mDllIfaceInfoC, the information of an interface module ("INFO"): its name, version,
// description and date texts.
#pragma once

#include "model/iface/mBaseDllC.h"

/// A view of "INFO". Owns bit and copy rule as metaObjectC.
class mDllIfaceInfoC : public mBaseDllC {
public:
    mDllIfaceInfoC(const metaObjectC& other, int32_t ownsOverride)
        : mBaseDllC(other, ownsOverride) {}
    mDllIfaceInfoC(metaTreePtrT node, int32_t owns) : mBaseDllC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("INFO"); }
    static mzComStringC getClassName() { return keyword(); }

    void setName(const mzComStringC& name) { writeText("NAME", name); }
    void setVersion(const mzComStringC& version) { writeText("VERSION", version); }
    void setDesc(const mzComStringC& description) { writeText("DESC", description); }
    void setDate(const mzComStringC& date) { writeText("DATE", date); }
};
